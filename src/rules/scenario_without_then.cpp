#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class scenarioWithoutThenRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/gwt/scenario-without-then",
        .Severity = diag::SeverityWarning,
        .Extension = kGivenWhenThen,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newScenarioWithoutThenRule() { return std::make_unique<scenarioWithoutThenRule>(); }

}  // namespace rules
