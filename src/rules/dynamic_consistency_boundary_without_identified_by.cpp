#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class dynamicConsistencyBoundaryWithoutIdentifiedByRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/modeling/dynamic-consistency-boundary-without-identified-by",
        .Severity = diag::SeverityWarning,
        .Extension = kCore,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newDynamicConsistencyBoundaryWithoutIdentifiedByRule() { return std::make_unique<dynamicConsistencyBoundaryWithoutIdentifiedByRule>(); }

}  // namespace rules
