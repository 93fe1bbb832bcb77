#include "rules/catalog.h"
#include "rules/completeness.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class policyWithoutHandlesRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta meta{
        .ID = "dorv/modeling/policy-without-handles",
        .Severity = diag::Severity::Warning,
        .Extension = kCore,
        .Description =
            "A policy turns events into commands, so it should list under `handles` at least one event that makes it "
            "fire; a policy that handles nothing never fires. The built-in schema already requires at least one item "
            "in `handles`; this rule keeps the requirement independently of the schema.",
    };
    return meta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    reportWhereEmpty(model.Policies, &model::PolicyView::Handles, "policy %q handles no events", reporter);
  }
};

}  // namespace

std::unique_ptr<Rule> newPolicyWithoutHandlesRule() { return std::make_unique<policyWithoutHandlesRule>(); }

}  // namespace rules
