/*
 * Reports commands named by scenarios that the model does not declare. Each scenario from
 * ForEachScenario goes to CheckBare, CheckScoped or both, depending on the frame. CheckBare
 * resolves a bare `when.command` within the frame's own unit. CheckScoped resolves each fully
 * qualified `then.emits` entry within the frame's domain. Every finding points at the command text
 * that failed.
 */
#include <optional>
#include <string_view>

#include "msg/format.h"
#include "rules/catalog.h"
#include "rules/features.h"
#include "rules/finding.h"
#include "rules/helpers.h"

namespace rules {
namespace {

// The command that triggers a scenario of a consistency unit, bound to that unit.
void CheckBare(const model::Model& model, const FeatureFrame& frame, const model::ScenarioView& scenario,
               diag::Reporter& reporter) {
  // The command is bare, so its scope comes entirely from the frame.
  ast::Node command = model::WhenOf(scenario).Command();
  std::optional<std::string_view> name = command.Text();
  // A scenario without command text is skipped rather than reported.
  if (!name || model.LookupCommand(frame.Domain, frame.BoundedContext, frame.Unit, *name)) return;
  // "%s" is filled with "when" so the message names the section that holds the reference.
  reporter.Report(Finding(msg::Sprintf("feature %q scenario %q %s references command %q which is not declared in the "
                                       "model",
                                       frame.Name, model::NameText(scenario), "when", *name),
                          command.Location()));
}

// The commands a process-manager scenario expects it to emit, each a full reference.
void CheckScoped(const model::Model& model, const FeatureFrame& frame, const model::ScenarioView& scenario,
                 diag::Reporter& reporter) {
  // Every emitted reference is checked on its own, so one scenario can yield several findings.
  for (const model::CommandReferenceView& reference : model::ThenOf(scenario).EmitList()) {
    std::string_view command = model::TextOf(reference.Command());
    // An entry without command text is skipped rather than reported.
    if (command.empty()) continue;
    std::string_view boundedContext = model::TextOf(reference.BoundedContext());
    // The aggregate is preferred. For example, aggregate "Order" with boundary "Quota" looks up in
    // "Order"; with no aggregate it falls back to "Quota"; with neither, the unit is empty.
    std::string_view unit = model::TextOf(reference.Aggregate());
    if (unit.empty()) unit = model::TextOf(reference.DynamicConsistencyBoundary());
    // The domain always comes from the frame, so an emitted command can only be found within the
    // feature's domain.
    if (model.LookupCommand(frame.Domain, boundedContext, unit, command)) continue;
    // The bounded context in the message is the one written in the reference, which may be empty.
    reporter.Report(Finding(msg::Sprintf("feature %q scenario %q %s references command %q in bounded-context %q which "
                                         "is not declared in the model",
                                         frame.Name, model::NameText(scenario), "then.emits", command, boundedContext),
                            reference.Command().Location()));
  }
}

class ScenarioReferencesUnknownCommandRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/gwt/scenario-references-unknown-command",
        .Severity = diag::Severity::kError,
        .Extension = kGivenWhenThen,
        .Description =
            "A scenario of an aggregate or a dynamic-consistency-boundary feature is triggered by a command, named "
            "bare in `when.command`; it must be a command bound to the feature's own unit, since a command of another "
            "unit is handled elsewhere. A process-manager scenario expects commands in `then.emits`, each given with "
            "its bounded context and its aggregate or dynamic consistency boundary within the feature's domain. A "
            "command that the model does not declare there makes the scenario specify a request that nobody can "
            "handle.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    ForEachScenario(model, [&](const FeatureFrame& frame, const model::ScenarioView& scenario) {
      // The two tests are independent, so a frame meeting both conditions gets both checks.
      if (frame.AboutConsistencyUnit()) CheckBare(model, frame, scenario, reporter);
      if (frame.Variant == kProcessManagerVariant) CheckScoped(model, frame, scenario, reporter);
    });
  }
};

}  // namespace

// Gives the caller sole ownership of a new rule value.
std::unique_ptr<Rule> NewScenarioReferencesUnknownCommandRule() {
  return std::make_unique<ScenarioReferencesUnknownCommandRule>();
}

}  // namespace rules
