/*
 * Flags process managers with no `endsWhen` entries by passing the ProcessManagerView::EndsWhen
 * accessor and a message pattern to ReportWhereEmpty, which walks the managers and reports. The
 * rule holds no state.
 */
#include "rules/catalog.h"
#include "rules/completeness.h"

namespace rules {
namespace {

class ProcessManagerWithoutEndsWhenRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    // A function-local static is built on the first call and returned by reference, so every
    // caller shares one Meta.
    static const rules::Meta kMeta{
        .ID = "dorv/modeling/process-manager-without-ends-when",
        .Severity = diag::Severity::kWarning,
        .Extension = kCore,
        .Description =
            "Every process manager instance should come to an end, and the conditions on its state listed under "
            "`endsWhen` say when it is retired. Without any, instances live for ever and their state piles up. The "
            "built-in schema already requires at least one `endsWhen` entry; this rule keeps the requirement "
            "independently of the schema.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    // The manager's name text fills the %q in the message.
    ReportWhereEmpty(model.ProcessManagers(), &model::ProcessManagerView::EndsWhen,
                     "process-manager %q has no endsWhen entries", reporter);
  }
};

}  // namespace

// Gives the caller sole ownership of a new rule value.
std::unique_ptr<Rule> NewProcessManagerWithoutEndsWhenRule() {
  return std::make_unique<ProcessManagerWithoutEndsWhenRule>();
}

}  // namespace rules
