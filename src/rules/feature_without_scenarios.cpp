#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class featureWithoutScenariosRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/gwt/feature-without-scenarios",
        .Severity = diag::SeverityWarning,
        .Extension = kGivenWhenThen,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newFeatureWithoutScenariosRule() { return std::make_unique<featureWithoutScenariosRule>(); }

}  // namespace rules
