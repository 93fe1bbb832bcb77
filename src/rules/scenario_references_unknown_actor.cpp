/*
 * Reports scenarios of consistency-unit features whose `when.actor` names an actor not declared in
 * the feature's bounded context. It visits every scenario through ForEachScenario and looks the
 * actor up by the frame's domain and bounded context. Findings are placed at the actor.
 */
#include <optional>
#include <string_view>

#include "msg/format.h"
#include "rules/catalog.h"
#include "rules/features.h"
#include "rules/finding.h"

namespace rules {
namespace {

class ScenarioReferencesUnknownActorRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/gwt/scenario-references-unknown-actor",
        .Severity = diag::Severity::kError,
        .Extension = kGivenWhenThen,
        .Description =
            "A scenario of an aggregate or a dynamic-consistency-boundary feature may say who sends its command, in "
            "`when.actor`. That actor must be declared in the feature's bounded context, where the commands name "
            "their actors; an actor the model does not know makes the scenario speak for a role that does not exist. "
            "Whether the command permits the actor is checked by scenario-actor-not-permitted.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    ForEachScenario(model, [&](const FeatureFrame& frame, const model::ScenarioView& scenario) {
      // Only aggregate and dynamic-consistency-boundary features carry a `when.actor`.
      if (!frame.AboutConsistencyUnit()) return;
      ast::Node actor = model::WhenOf(scenario).Actor();
      std::optional<std::string_view> name = actor.Text();
      // A scenario without actor text is skipped. The lookup ignores the unit, so any actor of the
      // bounded context counts as declared.
      if (!name || model.LookupActor(frame.Domain, frame.BoundedContext, *name)) return;
      // The bounded context in the message comes from the frame, not from the scenario.
      reporter.Report(Finding(
          msg::Sprintf("feature %q scenario %q when references actor %q which is not declared in bounded-context %q",
                       frame.Name, model::NameText(scenario), *name, frame.BoundedContext),
          actor.Location()));
    });
  }
};

}  // namespace

// Gives the caller sole ownership of a new rule value.
std::unique_ptr<Rule> NewScenarioReferencesUnknownActorRule() {
  return std::make_unique<ScenarioReferencesUnknownActorRule>();
}

}  // namespace rules
