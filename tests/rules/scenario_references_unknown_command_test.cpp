// Cases of dorv/gwt/scenario-references-unknown-command: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/scenario_cases.h"

namespace {

using namespace rules_testing;

using ScenarioReferencesUnknownCommand = ScenarioReferenceRules;

// In an aggregate scope only the aggregate's command place-order resolves. A boundary scope
// resolves only grant-quota. An empty command name is reported and located at its quotes. A
// numeric command and a when that is a list are skipped. Read-model and no-variant scopes report
// nothing.
TEST_F(ScenarioReferencesUnknownCommand, CommandOfAUnitFeature) {
  const char kScenarios[] = R"(  - {name: a, when: {command: place-order, data: {}}, then: {events: []}}
  - {name: b, when: {command: grant-quota, data: {}}, then: {events: []}}
  - {name: c, when: {command: '', data: {}}, then: {events: []}}
  - {name: d, when: {command: 7, data: {}}, then: {events: []}}
  - {name: e, when: [command], then: {events: []}}
)";
  Expect(
      "dorv/gwt/scenario-references-unknown-command", kAggregate, kScenarios,
      {{Unknown("b", "when", "command", "grant-quota"), "grant-quota"}, {Unknown("c", "when", "command", ""), "''"}});
  Expect(
      "dorv/gwt/scenario-references-unknown-command", kBoundary, kScenarios,
      {{Unknown("a", "when", "command", "place-order"), "place-order"}, {Unknown("c", "when", "command", ""), "''"}});
  Expect("dorv/gwt/scenario-references-unknown-command", kReadModel, kScenarios, {});
  Expect("dorv/gwt/scenario-references-unknown-command", kNoVariant, kScenarios, {});
}

// The when command "nope" is not reported in a process-manager scope; only then.emits is read.
// Entries are looked up by bounded context and command name. So grant-quota under aggregate quota
// stays quiet, while b2, a missing bounded context (reported as "") and "missing" are reported.
// Empty and list-valued commands are skipped. The first needle carries trailing text so that it
// matches the b2 entry and not the earlier place-order.
TEST_F(ScenarioReferencesUnknownCommand, CommandsAProcessManagerEmits) {
  Expect("dorv/gwt/scenario-references-unknown-command", kProcessManager, R"(  - name: s
    when: {command: nope, timer: reminder}
    then:
      emits:
        - {boundedContext: b, aggregate: order, command: place-order}
        - {boundedContext: b, dynamicConsistencyBoundary: quota, command: grant-quota}
        - {boundedContext: b, aggregate: quota, command: grant-quota}
        - {boundedContext: b, aggregate: '', dynamicConsistencyBoundary: quota, command: grant-quota}
        - {boundedContext: b2, aggregate: order, command: place-order}
        - {aggregate: order, command: cancel-order}
        - {boundedContext: b, aggregate: order, command: ''}
        - {boundedContext: b, aggregate: order, command: [nope]}
        - {boundedContext: b, aggregate: order, command: missing}
)",
         {
             {"feature \"f\" scenario \"s\" then.emits references command \"place-order\" in bounded-context \"b2\" "
              "which is not declared in the model",
              "place-order}\n        - {aggregate"},
             {"feature \"f\" scenario \"s\" then.emits references command \"cancel-order\" in bounded-context \"\" "
              "which is not declared in the model",
              "cancel-order"},
             {"feature \"f\" scenario \"s\" then.emits references command \"missing\" in bounded-context \"b\" which "
              "is not declared in the model",
              "missing"},
         });
}

}  // namespace
