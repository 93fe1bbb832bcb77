/*
 * Reports the timer names in a process-manager scenario's `when.timer`, `then.setTimers` and
 * `then.cancelTimers` that the feature's process manager does not declare. Check walks the
 * features directly, so that the set of declared timer names is built once per feature and reused
 * for all of its scenarios. Features of other variants, and features whose process manager the
 * model cannot find, are skipped. The checkTimer lambda looks each name up in the set and reports
 * a miss at that name's node.
 */
#include <optional>
#include <string_view>

#include <absl/container/flat_hash_set.h>

#include "msg/format.h"
#include "rules/catalog.h"
#include "rules/features.h"
#include "rules/finding.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class ScenarioReferencesUnknownTimerRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/gwt/scenario-references-unknown-timer",
        .Severity = diag::Severity::kError,
        .Extension = kGivenWhenThen,
        .Description =
            "Timers are declared on the process manager itself, under its `timers`, and a process-manager scenario "
            "names them bare: the timer that fires in `when.timer`, and the timers the reaction sets or cancels in "
            "`then.setTimers` and `then.cancelTimers`. A timer the process manager does not declare cannot fire and "
            "cannot be set, so the scenario describes a reaction that cannot happen. When the feature's process "
            "manager itself is missing, its timers are not checked; that feature is reported by "
            "feature-references-unknown-process-manager.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    for (const model::FeatureView& feature : model.FeaturesByName()) {
      FeatureFrame frame = FrameOf(feature);
      if (frame.Variant != kProcessManagerVariant) continue;
      // The process manager is looked up by the name the feature's scope gives, within the frame's
      // domain.
      std::optional<model::ProcessManagerView> processManager =
          model.LookupProcessManager(frame.Domain, feature.ScopeParts().ProcessManager());
      if (!processManager) continue;
      // Names are gathered into a set, so a timer declared twice counts once, and each later
      // lookup costs constant time.
      absl::flat_hash_set<std::string_view> timers =
          model::NameTextsOf(model::ViewsOf<model::TimerView>(processManager->Timers()));
      auto checkTimer = [&](const model::ScenarioView& scenario, const ast::Node& node, std::string_view label) {
        std::optional<std::string_view> timer = node.Text();
        // A node that is absent or not text is passed over, so a scenario triggered by an event,
        // which has no `when.timer`, gives no finding here.
        if (!timer || timers.contains(*timer)) return;
        reporter.Report(Finding(msg::Sprintf("feature %q scenario %q %s references timer %q which is not declared on "
                                             "the process-manager",
                                             frame.Name, model::NameText(scenario), label, *timer),
                                node.Location()));
      };
      // For each scenario, findings come in this order: `when`, then every set timer, then every
      // cancelled timer.
      for (const model::ScenarioView& scenario : scenariosOf(feature)) {
        model::ThenView then = model::ThenOf(scenario);
        checkTimer(scenario, model::WhenOf(scenario).Timer(), "when");
        // Each list item is checked on its own, so two unknown names in one list give two
        // findings.
        for (const ast::Node& item : then.SetTimers().Seq()) checkTimer(scenario, item, "then.setTimers");
        for (const ast::Node& item : then.CancelTimers().Seq()) checkTimer(scenario, item, "then.cancelTimers");
      }
    }
  }
};

}  // namespace

// Each call builds a new rule instance that the caller owns.
std::unique_ptr<Rule> NewScenarioReferencesUnknownTimerRule() {
  return std::make_unique<ScenarioReferencesUnknownTimerRule>();
}

}  // namespace rules
