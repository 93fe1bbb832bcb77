/*
 * Warns for every scenario whose own mapping has no `then` entry. Check visits the scenarios
 * through ForEachScenario and reports each one without `then` at the scenario's name node, naming
 * both the feature and the scenario.
 */
#include "msg/format.h"
#include "rules/catalog.h"
#include "rules/features.h"
#include "rules/finding.h"

namespace rules {
namespace {

class ScenarioWithoutThenRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/gwt/scenario-without-then",
        .Severity = diag::Severity::kWarning,
        .Extension = kGivenWhenThen,
        .Description =
            "Every scenario states its expected outcome under `then`: the events or the rejection of a consistency "
            "unit, the commands, timers, state or end of a process manager, the result or content of a read model. A "
            "scenario without an outcome triggers something and checks nothing. The built-in given-when-then schema "
            "already requires `then`; this rule keeps the requirement independently of the schema. It reads the "
            "scenario as written, so a `then` that comes only through a YAML merge key does not count.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    // Unlike the rules that need a variant, this rule checks scenarios of every feature, including
    // features whose variant is empty.
    ForEachScenario(model, [&](const FeatureFrame& frame, const model::ScenarioView& scenario) {
      // Only the presence of `then` is tested here; what it holds is left to the other
      // given-when-then rules.
      if (scenario.Then().Exists()) return;
      // The finding is placed at the scenario's name, because there is no `then` node to point at.
      reporter.Report(Finding(msg::Sprintf("feature %q scenario %q has no then", frame.Name, model::NameText(scenario)),
                              scenario.Name().Location()));
    });
  }
};

}  // namespace

// Each call builds a new rule instance that the caller owns.
std::unique_ptr<Rule> NewScenarioWithoutThenRule() { return std::make_unique<ScenarioWithoutThenRule>(); }

}  // namespace rules
