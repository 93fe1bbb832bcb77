#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class policyWithoutEmitsRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/modeling/policy-without-emits",
        .Severity = diag::SeverityWarning,
        .Extension = kCore,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newPolicyWithoutEmitsRule() { return std::make_unique<policyWithoutEmitsRule>(); }

}  // namespace rules
