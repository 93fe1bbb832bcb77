/*
 * Warns for every scenario whose own mapping has no `when` entry. Check visits the scenarios
 * through ForEachScenario and reports each one without `when` at the scenario's name node, naming
 * both the feature and the scenario.
 */
#include "msg/format.h"
#include "rules/catalog.h"
#include "rules/features.h"
#include "rules/finding.h"

namespace rules {
namespace {

class ScenarioWithoutWhenRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/gwt/scenario-without-when",
        .Severity = diag::Severity::kWarning,
        .Extension = kGivenWhenThen,
        .Description =
            "Every scenario has one trigger, written under `when`: the command sent to an aggregate or a dynamic "
            "consistency boundary, the event or timer that reaches a process manager, or the query asked of a read "
            "model. A scenario without a trigger only restates a history and expects something to follow from "
            "nothing. The built-in given-when-then schema already requires `when`; this rule keeps the requirement "
            "independently of the schema. It reads the scenario as written, so a `when` that comes only through a "
            "YAML merge key does not count.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    // Scenarios of every feature are visited, whatever its variant, including an empty one.
    ForEachScenario(model, [&](const FeatureFrame& frame, const model::ScenarioView& scenario) {
      // Only the presence of `when` is tested; whether its trigger fits the variant is judged by
      // scenario-when-mismatched-feature-scope.
      if (scenario.When().Exists()) return;
      // The finding is placed at the scenario's name, because there is no `when` node to point at.
      reporter.Report(Finding(msg::Sprintf("feature %q scenario %q has no when", frame.Name, model::NameText(scenario)),
                              scenario.Name().Location()));
    });
  }
};

}  // namespace

// Each call builds a new rule instance that the caller owns.
std::unique_ptr<Rule> NewScenarioWithoutWhenRule() { return std::make_unique<ScenarioWithoutWhenRule>(); }

}  // namespace rules
