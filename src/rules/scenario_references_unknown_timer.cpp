#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class scenarioReferencesUnknownTimerRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/gwt/scenario-references-unknown-timer",
        .Severity = diag::SeverityError,
        .Extension = kGivenWhenThen,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newScenarioReferencesUnknownTimerRule() { return std::make_unique<scenarioReferencesUnknownTimerRule>(); }

}  // namespace rules
