// Cases of dorv/gwt/scenario-actor-not-permitted: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/scenario_cases.h"

namespace {

using namespace rules_testing;

using ScenarioActorNotPermitted = ScenarioReferenceRules;

TEST_F(ScenarioActorNotPermitted, ActorMustBePermittedByTheCommand) {
  auto notPermitted = [](std::string_view scenario, std::string_view actor, std::string_view command) {
    return "feature \"f\" scenario \"" + std::string(scenario) + "\" when names actor \"" + std::string(actor) +
           "\" which command \"" + std::string(command) + "\" does not permit";
  };
  // declared but not listed; neither declared nor listed; a command without actors
  Expect("dorv/gwt/scenario-actor-not-permitted", kAggregate, kActorScenarios,
         {{notPermitted("b", "auditor", "place-order"), "auditor"},
          {notPermitted("c", "ghost", "place-order"), "ghost"},
          {notPermitted("d", "clerk", "cancel-order"), "clerk"}});
  // the boundary's own command permits clerk; place-order is not the boundary's
  Expect("dorv/gwt/scenario-actor-not-permitted", kBoundary,
         "  - {name: a, when: {command: grant-quota, actor: clerk, data: {}}, then: {events: []}}\n"
         "  - {name: b, when: {command: grant-quota, actor: auditor, data: {}}, then: {events: []}}\n"
         "  - {name: c, when: {command: place-order, actor: auditor, data: {}}, then: {events: []}}\n",
         {{notPermitted("b", "auditor", "grant-quota"), "auditor"}});
  Expect("dorv/gwt/scenario-actor-not-permitted", kReadModel, kActorScenarios, {});
}

}  // namespace
