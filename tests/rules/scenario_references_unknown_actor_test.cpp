// Cases of dorv/gwt/scenario-references-unknown-actor: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/scenario_cases.h"

namespace {

using namespace rules_testing;

using ScenarioReferencesUnknownActor = ScenarioReferenceRules;

// Aggregate and boundary scopes give the same three findings: an undeclared actor (c), one with an
// unknown command (e) and one with no command (f). Scenario g, with a numeric actor, and h, with
// no actor, are not reported. A process-manager scope reports nothing.
TEST_F(ScenarioReferencesUnknownActor, ActorMustBeDeclared) {
  auto unknown = [](std::string_view scenario, std::string_view actor) {
    return "feature \"f\" scenario \"" + std::string(scenario) + "\" when references actor \"" + std::string(actor) +
           "\" which is not declared in bounded-context \"b\"";
  };
  Expect(
      "dorv/gwt/scenario-references-unknown-actor", kAggregate, kActorScenarios,
      {{unknown("c", "ghost"), "ghost"}, {unknown("e", "spectre"), "spectre"}, {unknown("f", "phantom"), "phantom"}});
  Expect(
      "dorv/gwt/scenario-references-unknown-actor", kBoundary, kActorScenarios,
      {{unknown("c", "ghost"), "ghost"}, {unknown("e", "spectre"), "spectre"}, {unknown("f", "phantom"), "phantom"}});
  Expect("dorv/gwt/scenario-references-unknown-actor", kProcessManager, kActorScenarios, {});
}

}  // namespace
