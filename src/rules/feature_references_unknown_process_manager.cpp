#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class featureReferencesUnknownProcessManagerRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/gwt/feature-references-unknown-process-manager",
        .Severity = diag::SeverityError,
        .Extension = kGivenWhenThen,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newFeatureReferencesUnknownProcessManagerRule() { return std::make_unique<featureReferencesUnknownProcessManagerRule>(); }

}  // namespace rules
