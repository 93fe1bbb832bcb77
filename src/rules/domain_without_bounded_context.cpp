#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class domainWithoutBoundedContextRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/modeling/domain-without-bounded-context",
        .Severity = diag::SeverityWarning,
        .Extension = kCore,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newDomainWithoutBoundedContextRule() { return std::make_unique<domainWithoutBoundedContextRule>(); }

}  // namespace rules
