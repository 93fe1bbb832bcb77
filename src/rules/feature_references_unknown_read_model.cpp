#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class featureReferencesUnknownReadModelRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/gwt/feature-references-unknown-read-model",
        .Severity = diag::SeverityError,
        .Extension = kGivenWhenThen,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newFeatureReferencesUnknownReadModelRule() { return std::make_unique<featureReferencesUnknownReadModelRule>(); }

}  // namespace rules
