#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class scenarioRejectionReferencesUnknownInvariantRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/gwt/scenario-rejection-references-unknown-invariant",
        .Severity = diag::SeverityError,
        .Extension = kGivenWhenThen,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newScenarioRejectionReferencesUnknownInvariantRule() { return std::make_unique<scenarioRejectionReferencesUnknownInvariantRule>(); }

}  // namespace rules
