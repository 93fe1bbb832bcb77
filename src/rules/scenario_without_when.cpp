#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class scenarioWithoutWhenRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/gwt/scenario-without-when",
        .Severity = diag::SeverityWarning,
        .Extension = kGivenWhenThen,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newScenarioWithoutWhenRule() { return std::make_unique<scenarioWithoutWhenRule>(); }

}  // namespace rules
