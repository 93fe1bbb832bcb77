/*
 * Warns about dynamic consistency boundaries that list no consults entries. Check passes all
 * boundaries, the Consults accessor and the message to the shared ReportWhereEmpty helper. The
 * rule holds no state.
 */
#include "rules/catalog.h"
#include "rules/completeness.h"

namespace rules {
namespace {

class DynamicConsistencyBoundaryWithoutConsultsRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/modeling/dynamic-consistency-boundary-without-consults",
        .Severity = diag::Severity::kWarning,
        .Extension = kCore,
        .Description =
            "The decision state of a dynamic consistency boundary is made of the events it consults, so it should "
            "list under `consults` at least one event with the criteria that select its occurrences. A boundary that "
            "consults nothing has no state to decide on and protects no invariant. The built-in schema already "
            "requires at least one `consults` entry; this rule keeps the requirement independently of the schema.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    // Only the accessor and the message set this rule apart from the other empty-list rules that
    // use the same helper.
    ReportWhereEmpty(model.DynamicConsistencyBoundaries(), &model::DynamicConsistencyBoundaryView::Consults,
                     "DCB %q has no consults entries", reporter);
  }
};

}  // namespace

// Each call creates a fresh rule object whose ownership passes to the caller.
std::unique_ptr<Rule> NewDynamicConsistencyBoundaryWithoutConsultsRule() {
  return std::make_unique<DynamicConsistencyBoundaryWithoutConsultsRule>();
}

}  // namespace rules
