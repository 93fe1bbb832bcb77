#include "rules/catalog.h"
#include "rules/completeness.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class policyWithoutEmitsRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta meta{
        .ID = "dorv/modeling/policy-without-emits",
        .Severity = diag::Severity::Warning,
        .Extension = kCore,
        .Description =
            "A policy is stateless and acts only by issuing commands, so it should list under `emits` at least one "
            "command it sends when it fires; a policy that emits nothing has no effect. The built-in schema already "
            "requires at least one item in `emits`; this rule keeps the requirement independently of the schema.",
    };
    return meta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    reportWhereEmpty(model.Policies, &model::PolicyView::Emits, "policy %q emits no commands", reporter);
  }
};

}  // namespace

std::unique_ptr<Rule> newPolicyWithoutEmitsRule() { return std::make_unique<policyWithoutEmitsRule>(); }

}  // namespace rules
