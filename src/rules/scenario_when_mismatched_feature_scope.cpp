#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class scenarioWhenMismatchedFeatureScopeRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/gwt/scenario-when-mismatched-feature-scope",
        .Severity = diag::SeverityWarning,
        .Extension = kGivenWhenThen,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newScenarioWhenMismatchedFeatureScopeRule() { return std::make_unique<scenarioWhenMismatchedFeatureScopeRule>(); }

}  // namespace rules
