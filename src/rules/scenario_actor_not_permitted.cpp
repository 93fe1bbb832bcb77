/*
 * Reports scenarios whose `when.actor` is not in the `actors` list of the command they send. It
 * visits every scenario through ForEachScenario and keeps only features about a consistency unit.
 * It resolves the command within the frame's domain, bounded context and unit, and tests the actor
 * with CommandPermitsActor. Findings are placed at the actor.
 */
#include <optional>
#include <string_view>

#include "msg/format.h"
#include "rules/catalog.h"
#include "rules/features.h"
#include "rules/finding.h"

namespace rules {
namespace {

// Whether the command's `actors` list names the actor; a command without the list permits nobody.
bool CommandPermitsActor(const model::CommandView& command, std::string_view actor) {
  // An absent `actors` node yields an empty sequence, so the loop ends at once.
  for (const ast::Node& item : command.Actors().Seq()) {
    // An item without text compares unequal to any actor, so non-scalar items never grant
    // permission.
    if (item.Text() == actor) return true;
  }
  return false;
}

class ScenarioActorNotPermittedRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/gwt/scenario-actor-not-permitted",
        .Severity = diag::Severity::kError,
        .Extension = kGivenWhenThen,
        .Description =
            "Who may send a command is the command's `actors` list, not an invariant. When a scenario names the actor "
            "that sends its command in `when.actor`, that actor must be one the command lists; otherwise the scenario "
            "describes a request the model forbids. A command without `actors` permits nobody. A command that does "
            "not exist is left to scenario-references-unknown-command, and an actor that is not declared at all is "
            "also reported by scenario-references-unknown-actor.",
    };
    return kMeta;
  }

  // The `when` section is read only in features about a consistency unit.
  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    ForEachScenario(model, [&](const FeatureFrame& frame, const model::ScenarioView& scenario) {
      // Process-manager scenarios have no `when.actor` to check here.
      if (!frame.AboutConsistencyUnit()) return;
      model::WhenView when = model::WhenOf(scenario);
      ast::Node actor = when.Actor();
      std::optional<std::string_view> actorName = actor.Text();
      std::optional<std::string_view> commandName = when.Command().Text();
      // Without both an actor and a command there is nothing to compare.
      if (!actorName || !commandName) return;
      // The lookup is bound to the frame's unit, so a command of the same name in another unit is
      // not found.
      std::optional<model::CommandView> command =
          model.LookupCommand(frame.Domain, frame.BoundedContext, frame.Unit, *commandName);
      // An unknown command is left to scenario-references-unknown-command, so only a resolved
      // command that omits the actor is reported.
      if (!command || CommandPermitsActor(*command, *actorName)) return;
      reporter.Report(
          Finding(msg::Sprintf("feature %q scenario %q when names actor %q which command %q does not permit",
                               frame.Name, model::NameText(scenario), *actorName, *commandName),
                  actor.Location()));
    });
  }
};

}  // namespace

// Gives the caller sole ownership of a new rule value.
std::unique_ptr<Rule> NewScenarioActorNotPermittedRule() { return std::make_unique<ScenarioActorNotPermittedRule>(); }

}  // namespace rules
