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
void checkBare(const model::Model& model, const featureFrame& frame, const model::ScenarioView& scenario,
               diag::Reporter& reporter) {
  ast::Node command = model::WhenOf(scenario).Command();
  std::optional<std::string_view> name = command.Text();
  if (!name || model.LookupCommand(frame.domain, frame.boundedContext, frame.unit, *name)) return;
  reporter.Report(finding(msg::Sprintf("feature %q scenario %q %s references command %q which is not declared in the "
                                       "model",
                                       frame.name, model::NameText(scenario), "when", *name),
                          command.Location()));
}

// The commands a process-manager scenario expects it to emit, each a full reference.
void checkScoped(const model::Model& model, const featureFrame& frame, const model::ScenarioView& scenario,
                 diag::Reporter& reporter) {
  for (const model::CommandReferenceView& reference : model::ThenOf(scenario).EmitList()) {
    std::string_view command = model::TextOf(reference.Command());
    if (command.empty()) continue;
    std::string_view boundedContext = model::TextOf(reference.BoundedContext());
    std::string_view unit = model::TextOf(reference.Aggregate());
    if (unit.empty()) unit = model::TextOf(reference.DynamicConsistencyBoundary());
    if (model.LookupCommand(frame.domain, boundedContext, unit, command)) continue;
    reporter.Report(finding(msg::Sprintf("feature %q scenario %q %s references command %q in bounded-context %q which "
                                         "is not declared in the model",
                                         frame.name, model::NameText(scenario), "then.emits", command, boundedContext),
                            reference.Command().Location()));
  }
}

class scenarioReferencesUnknownCommandRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta meta{
        .ID = "dorv/gwt/scenario-references-unknown-command",
        .Severity = diag::Severity::Error,
        .Extension = kGivenWhenThen,
        .Description =
            "A scenario of an aggregate or a dynamic-consistency-boundary feature is triggered by a command, named "
            "bare in `when.command`; it must be a command bound to the feature's own unit, since a command of another "
            "unit is handled elsewhere. A process-manager scenario expects commands in `then.emits`, each given with "
            "its bounded context and its aggregate or dynamic consistency boundary within the feature's domain. A "
            "command that the model does not declare there makes the scenario specify a request that nobody can "
            "handle.",
    };
    return meta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    forEachScenario(model, [&](const featureFrame& frame, const model::ScenarioView& scenario) {
      if (frame.aboutConsistencyUnit()) checkBare(model, frame, scenario, reporter);
      if (frame.variant == kProcessManagerVariant) checkScoped(model, frame, scenario, reporter);
    });
  }
};

}  // namespace

std::unique_ptr<Rule> newScenarioReferencesUnknownCommandRule() {
  return std::make_unique<scenarioReferencesUnknownCommandRule>();
}

}  // namespace rules
