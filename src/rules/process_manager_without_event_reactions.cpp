/*
 * Warns about process managers whose reactions are all timer-driven. For each manager in name
 * order, it reads the reaction list and skips the manager when the list is empty or when any
 * reaction reports an event trigger. Otherwise it reports once, at the manager's name.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "msg/format.h"
#include "rules/catalog.h"
#include "rules/finding.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class ProcessManagerWithoutEventReactionsRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/modeling/process-manager-without-event-reactions",
        .Severity = diag::Severity::kWarning,
        .Extension = kCore,
        .Description =
            "A process manager coordinates work across events: after its starting event it reacts to further "
            "events, setting and cancelling timers along the way. When every one of its reactions is triggered by "
            "a timer, it listens to nothing beyond the event that started it and is better modelled as a "
            "scheduled job or as part of its starting event's consumer. The rule warns when a process manager has "
            "reactions and none of them has an event in its `when`. A process manager without any reactions is "
            "left to the schema, which requires at least one.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    // Name order keeps the order of findings stable from run to run.
    for (const model::ProcessManagerView& manager : sortedByName(model.ProcessManagers())) {
      std::vector<model::ReactionView> reactions = manager.ReactionList();
      // With no reactions, any_of would be false and every such manager would be reported, so
      // empty lists are skipped explicitly.
      if (reactions.empty()) continue;
      // any_of stops at the first reaction whose OnEvent() is truthy; a single event-driven
      // reaction clears the manager.
      if (std::any_of(reactions.begin(), reactions.end(), [](const auto& reaction) { return reaction.OnEvent(); }))
        continue;
      std::string message = msg::Sprintf("process-manager %q has only timer-based reactions", model::NameText(manager));
      // One finding per manager, however many timer reactions it has.
      reporter.Report(Finding(message, manager.Name().Location()));
    }
  }
};

}  // namespace

// Gives the caller sole ownership of a new rule value.
std::unique_ptr<Rule> NewProcessManagerWithoutEventReactionsRule() {
  return std::make_unique<ProcessManagerWithoutEventReactionsRule>();
}

}  // namespace rules
