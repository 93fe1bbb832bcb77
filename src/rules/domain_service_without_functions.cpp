#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class domainServiceWithoutFunctionsRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/modeling/domain-service-without-functions",
        .Severity = diag::SeverityWarning,
        .Extension = kCore,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newDomainServiceWithoutFunctionsRule() { return std::make_unique<domainServiceWithoutFunctionsRule>(); }

}  // namespace rules
