#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class scenarioReferencesUnknownQueryRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/gwt/scenario-references-unknown-query",
        .Severity = diag::SeverityError,
        .Extension = kGivenWhenThen,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newScenarioReferencesUnknownQueryRule() { return std::make_unique<scenarioReferencesUnknownQueryRule>(); }

}  // namespace rules
