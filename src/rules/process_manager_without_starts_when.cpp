/*
 * Flags process managers with no `startsWhen` entries by passing the
 * ProcessManagerView::StartsWhen accessor and a message pattern to ReportWhereEmpty, which walks
 * the managers and reports. The rule holds no state.
 */
#include "rules/catalog.h"
#include "rules/completeness.h"

namespace rules {
namespace {

class ProcessManagerWithoutStartsWhenRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    // A function-local static is built on the first call and returned by reference, so every
    // caller shares one Meta.
    static const rules::Meta kMeta{
        .ID = "dorv/modeling/process-manager-without-starts-when",
        .Severity = diag::Severity::kWarning,
        .Extension = kCore,
        .Description =
            "A process manager keeps state per instance, and an instance comes into being when one of the events "
            "listed under `startsWhen` arrives. A process manager without such an event is never started. The built-"
            "in schema already requires at least one `startsWhen` entry; this rule keeps the requirement "
            "independently of the schema.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    // The manager's name text fills the %q in the message.
    ReportWhereEmpty(model.ProcessManagers(), &model::ProcessManagerView::StartsWhen,
                     "process-manager %q has no startsWhen entries", reporter);
  }
};

}  // namespace

// Gives the caller sole ownership of a new rule value.
std::unique_ptr<Rule> NewProcessManagerWithoutStartsWhenRule() {
  return std::make_unique<ProcessManagerWithoutStartsWhenRule>();
}

}  // namespace rules
