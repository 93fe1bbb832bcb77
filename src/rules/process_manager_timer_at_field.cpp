/*
 * Checks that every timer naming a field in `at` finds that field directly under the properties of
 * its process manager's state schema. Managers are walked in name order. Each manager's state
 * properties node is fetched once and then probed for each timer through a FieldIndexes value
 * shared across the whole check. Findings are placed at the timer's `at` value.
 */
#include <optional>
#include <string_view>

#include "ast/field_index.h"
#include "msg/format.h"
#include "rules/catalog.h"
#include "rules/finding.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class ProcessManagerTimerAtFieldRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/structure/process-manager-timer-at-field",
        .Severity = diag::Severity::kError,
        .Extension = kCore,
        .Description =
            "A process manager's timer of the absolute shape fires at the moment held by a field of the process "
            "manager's per-instance state, named in `at`. That field must be declared directly under `properties` "
            "of the process manager's `state` schema; otherwise the timer has no moment to fire at. A `state` "
            "without `properties` declares no field at all, and timers of the relative shape (`after`) name no "
            "field and are not checked. The finding names the timer and points at its `at` value. Reference "
            "resolution reports the same situation, so in a normal lint run this rule never gets to speak; it "
            "keeps the check for every caller that runs the rules on a model.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    // A state is asked for the field of each of its timers.
    ast::FieldIndexes properties;
    for (const model::ProcessManagerView& manager : sortedByName(model.ProcessManagers())) {
      // This is computed once per manager, before its timers, because all of a manager's timers
      // read the same state.
      ast::Node stateProperties = model::SchemaView(manager.State()).Properties();
      // ViewsOf turns the raw timers node into TimerView values.
      for (const auto& timer : model::ViewsOf<model::TimerView>(manager.Timers())) {
        ast::Node at = timer.At();
        std::optional<std::string_view> fieldName = at.Text();
        // A timer whose `at` has no text is skipped, which is how timers with `after` escape the
        // check. A state without properties fails HasField, so every named field is reported.
        if (!fieldName || properties.HasField(stateProperties, *fieldName)) continue;
        // The finding carries the manager, the timer and the field names, in that order.
        reporter.Report(Finding(msg::Sprintf("process-manager %q timer %q references state field %q, which is not "
                                             "declared in state.properties",
                                             model::NameText(manager), model::NameText(timer), *fieldName),
                                at.Location()));
      }
    }
  }
};

}  // namespace

// Gives the caller sole ownership of a new rule value.
std::unique_ptr<Rule> NewProcessManagerTimerAtFieldRule() { return std::make_unique<ProcessManagerTimerAtFieldRule>(); }

}  // namespace rules
