#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class uncoveredInvariantRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/gwt/uncovered-invariant",
        .Severity = diag::SeverityWarning,
        .Extension = kGivenWhenThen,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newUncoveredInvariantRule() { return std::make_unique<uncoveredInvariantRule>(); }

}  // namespace rules
