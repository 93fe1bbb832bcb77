#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class boundedContextWithoutConsistencyUnitRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/modeling/bounded-context-without-consistency-unit",
        .Severity = diag::SeverityWarning,
        .Extension = kCore,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newBoundedContextWithoutConsistencyUnitRule() { return std::make_unique<boundedContextWithoutConsistencyUnitRule>(); }

}  // namespace rules
