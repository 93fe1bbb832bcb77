/*
 * Flags policies whose `handles` list is empty by passing the PolicyView::Handles accessor and a
 * message pattern to ReportWhereEmpty, which does the walk and the reporting. The rule itself
 * holds no state.
 */
#include "rules/catalog.h"
#include "rules/completeness.h"

namespace rules {
namespace {

class PolicyWithoutHandlesRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    // A function-local static is built on the first call and returned by reference, so every
    // caller shares one Meta.
    static const rules::Meta kMeta{
        .ID = "dorv/modeling/policy-without-handles",
        .Severity = diag::Severity::kWarning,
        .Extension = kCore,
        .Description =
            "A policy turns events into commands, so it should list under `handles` at least one event that makes it "
            "fire; a policy that handles nothing never fires. The built-in schema already requires at least one item "
            "in `handles`; this rule keeps the requirement independently of the schema.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    // The policy's name text fills the %q in the message.
    ReportWhereEmpty(model.Policies(), &model::PolicyView::Handles, "policy %q handles no events", reporter);
  }
};

}  // namespace

// Gives the caller sole ownership of a new rule value.
std::unique_ptr<Rule> NewPolicyWithoutHandlesRule() { return std::make_unique<PolicyWithoutHandlesRule>(); }

}  // namespace rules
