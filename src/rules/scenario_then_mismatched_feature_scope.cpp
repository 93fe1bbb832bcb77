#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class scenarioThenMismatchedFeatureScopeRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/gwt/scenario-then-mismatched-feature-scope",
        .Severity = diag::SeverityWarning,
        .Extension = kGivenWhenThen,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newScenarioThenMismatchedFeatureScopeRule() { return std::make_unique<scenarioThenMismatchedFeatureScopeRule>(); }

}  // namespace rules
