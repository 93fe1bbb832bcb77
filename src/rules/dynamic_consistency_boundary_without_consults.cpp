#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class dynamicConsistencyBoundaryWithoutConsultsRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/modeling/dynamic-consistency-boundary-without-consults",
        .Severity = diag::SeverityWarning,
        .Extension = kCore,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newDynamicConsistencyBoundaryWithoutConsultsRule() { return std::make_unique<dynamicConsistencyBoundaryWithoutConsultsRule>(); }

}  // namespace rules
