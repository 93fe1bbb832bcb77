#include "msg/format.h"
#include "rules/catalog.h"
#include "rules/features.h"
#include "rules/finding.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class scenarioWithoutWhenRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta meta{
        .ID = "dorv/gwt/scenario-without-when",
        .Severity = diag::Severity::Warning,
        .Extension = kGivenWhenThen,
        .Description =
            "Every scenario has one trigger, written under `when`: the command sent to an aggregate or a dynamic "
            "consistency boundary, the event or timer that reaches a process manager, or the query asked of a read "
            "model. A scenario without a trigger only restates a history and expects something to follow from "
            "nothing. The built-in given-when-then schema already requires `when`; this rule keeps the requirement "
            "independently of the schema. It reads the scenario as written, so a `when` that comes only through a "
            "YAML merge key does not count.",
    };
    return meta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    forEachScenario(model, [&](const featureFrame& frame, const model::ScenarioView& scenario) {
      if (scenario.When().Exists()) return;
      reporter.Report(finding(msg::Sprintf("feature %q scenario %q has no when", frame.name, model::NameText(scenario)),
                              scenario.Name().Location()));
    });
  }
};

}  // namespace

std::unique_ptr<Rule> newScenarioWithoutWhenRule() { return std::make_unique<scenarioWithoutWhenRule>(); }

}  // namespace rules
