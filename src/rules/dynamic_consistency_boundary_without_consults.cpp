#include "rules/catalog.h"
#include "rules/completeness.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class dynamicConsistencyBoundaryWithoutConsultsRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta meta{
        .ID = "dorv/modeling/dynamic-consistency-boundary-without-consults",
        .Severity = diag::Severity::Warning,
        .Extension = kCore,
        .Description =
            "The decision state of a dynamic consistency boundary is made of the events it consults, so it should "
            "list under `consults` at least one event with the criteria that select its occurrences. A boundary that "
            "consults nothing has no state to decide on and protects no invariant. The built-in schema already "
            "requires at least one `consults` entry; this rule keeps the requirement independently of the schema.",
    };
    return meta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    reportWhereEmpty(model.DynamicConsistencyBoundaries, &model::DynamicConsistencyBoundaryView::Consults,
                     "DCB %q has no consults entries", reporter);
  }
};

}  // namespace

std::unique_ptr<Rule> newDynamicConsistencyBoundaryWithoutConsultsRule() {
  return std::make_unique<dynamicConsistencyBoundaryWithoutConsultsRule>();
}

}  // namespace rules
