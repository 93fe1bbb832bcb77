// Cases of dorv/gwt/scenario-references-unknown-timer: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/scenario_cases.h"

namespace {

using namespace rules_testing;

using ScenarioReferencesUnknownTimer = ScenarioReferenceRules;

TEST_F(ScenarioReferencesUnknownTimer, TimersOfAProcessManagerFeature) {
  const char kScenarios[] = R"(  - name: s
    when: {timer: nope}
    then: {setTimers: [reminder, late, 5, ''], cancelTimers: [gone, reminder]}
  - name: t
    when: {timer: reminder}
    then: {setTimers: reminder, ended: true}
)";
  Expect("dorv/gwt/scenario-references-unknown-timer", kProcessManager, kScenarios,
         {
             {UnknownTimer("when", "nope"), "nope"},
             {UnknownTimer("then.setTimers", "late"), "late"},
             {UnknownTimer("then.setTimers", ""), "''"},
             {UnknownTimer("then.cancelTimers", "gone"), "gone"},
         });
  // A process manager without timers declares none.
  Expect("dorv/gwt/scenario-references-unknown-timer", "{domain: d, processManager: idle}", kScenarios,
         {
             {UnknownTimer("when", "nope"), "nope"},
             {UnknownTimer("then.setTimers", "reminder"), "reminder"},
             {UnknownTimer("then.setTimers", "late"), "late"},
             {UnknownTimer("then.setTimers", ""), "''"},
             {UnknownTimer("then.cancelTimers", "gone"), "gone"},
             {UnknownTimer("then.cancelTimers", "reminder"), "reminder"},
             {UnknownTimer("when", "reminder", "t"), "reminder"},
         });
  // Without its process manager the feature is left to the scope rule.
  Expect("dorv/gwt/scenario-references-unknown-timer", "{domain: d, processManager: nope}", kScenarios, {});
  Expect("dorv/gwt/scenario-references-unknown-timer", kAggregate, kScenarios, {});
}

}  // namespace
