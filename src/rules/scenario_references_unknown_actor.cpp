#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class scenarioReferencesUnknownActorRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/gwt/scenario-references-unknown-actor",
        .Severity = diag::SeverityError,
        .Extension = kGivenWhenThen,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newScenarioReferencesUnknownActorRule() { return std::make_unique<scenarioReferencesUnknownActorRule>(); }

}  // namespace rules
