#include "rules/catalog.h"
#include "rules/completeness.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class dynamicConsistencyBoundaryWithoutIdentifiedByRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta meta{
        .ID = "dorv/modeling/dynamic-consistency-boundary-without-identified-by",
        .Severity = diag::Severity::Warning,
        .Extension = kCore,
        .Description =
            "A dynamic consistency boundary is spanned anew for every decision, and the components listed under "
            "`identifiedBy` are what tell one instance of it from another. A boundary that lists none cannot say "
            "which consulted events belong to the decision at hand. The built-in schema already requires at least one"
            " `identifiedBy` entry; this rule keeps the requirement independently of the schema.",
    };
    return meta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    reportWhereEmpty(model.DynamicConsistencyBoundaries, &model::DynamicConsistencyBoundaryView::IdentifiedBy,
                     "DCB %q has no identifiedBy entries", reporter);
  }
};

}  // namespace

std::unique_ptr<Rule> newDynamicConsistencyBoundaryWithoutIdentifiedByRule() {
  return std::make_unique<dynamicConsistencyBoundaryWithoutIdentifiedByRule>();
}

}  // namespace rules
