/*
 * Warns about dynamic consistency boundaries that list no identifiedBy entries. Check passes all
 * boundaries, the IdentifiedBy accessor and the message to the shared ReportWhereEmpty helper. The
 * rule holds no state.
 */
#include "rules/catalog.h"
#include "rules/completeness.h"

namespace rules {
namespace {

class DynamicConsistencyBoundaryWithoutIdentifiedByRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/modeling/dynamic-consistency-boundary-without-identified-by",
        .Severity = diag::Severity::kWarning,
        .Extension = kCore,
        .Description =
            "A dynamic consistency boundary is spanned anew for every decision, and the components listed under "
            "`identifiedBy` are what tell one instance of it from another. A boundary that lists none cannot say "
            "which consulted events belong to the decision at hand. The built-in schema already requires at least one"
            " `identifiedBy` entry; this rule keeps the requirement independently of the schema.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    // Same helper as the consults rule; only the accessor and the message differ, so the two rules
    // report independently of each other.
    ReportWhereEmpty(model.DynamicConsistencyBoundaries(), &model::DynamicConsistencyBoundaryView::IdentifiedBy,
                     "DCB %q has no identifiedBy entries", reporter);
  }
};

}  // namespace

// Each call creates a fresh rule object whose ownership passes to the caller.
std::unique_ptr<Rule> NewDynamicConsistencyBoundaryWithoutIdentifiedByRule() {
  return std::make_unique<DynamicConsistencyBoundaryWithoutIdentifiedByRule>();
}

}  // namespace rules
