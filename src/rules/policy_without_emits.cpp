/*
 * Flags policies whose `emits` list is empty by passing the PolicyView::Emits accessor and a
 * message pattern to ReportWhereEmpty, which does the walk and the reporting. The rule itself
 * holds no state.
 */
#include "rules/catalog.h"
#include "rules/completeness.h"

namespace rules {
namespace {

class PolicyWithoutEmitsRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    // A function-local static is built on the first call and returned by reference, so every
    // caller shares one Meta.
    static const rules::Meta kMeta{
        .ID = "dorv/modeling/policy-without-emits",
        .Severity = diag::Severity::kWarning,
        .Extension = kCore,
        .Description =
            "A policy is stateless and acts only by issuing commands, so it should list under `emits` at least one "
            "command it sends when it fires; a policy that emits nothing has no effect. The built-in schema already "
            "requires at least one item in `emits`; this rule keeps the requirement independently of the schema.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    // The policy's name text fills the %q in the message.
    ReportWhereEmpty(model.Policies(), &model::PolicyView::Emits, "policy %q emits no commands", reporter);
  }
};

}  // namespace

// Gives the caller sole ownership of a new rule value.
std::unique_ptr<Rule> NewPolicyWithoutEmitsRule() { return std::make_unique<PolicyWithoutEmitsRule>(); }

}  // namespace rules
