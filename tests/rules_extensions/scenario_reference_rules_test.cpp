// The scenario reference rules: what a scenario names exists where the
// feature's variant says it must.

#include <gtest/gtest.h>

#include "core_model.h"
#include "extension_fixture.h"

namespace {

using extension_testing::CoreModel;
using extension_testing::ExtensionRuleTest;
using extension_testing::Factory;
using extension_testing::Feature;
using extension_testing::Lines;
using extension_testing::Locate;

// The variants share domain d and bounded context b, except the process manager, which takes no
// bounded context. kNoVariant names no unit.
const char kAggregate[] = "{domain: d, boundedContext: b, aggregate: order}";
const char kBoundary[] = "{domain: d, boundedContext: b, dynamicConsistencyBoundary: quota}";
const char kProcessManager[] = "{domain: d, processManager: fulfilment}";
const char kReadModel[] = "{domain: d, boundedContext: b, readModel: orders}";
const char kNoVariant[] = "{domain: d, boundedContext: b}";

// One expected finding: its message and the text its node starts with (the
// first occurrence in the feature document after the start of the previous one's).
struct Want {
  // The full message without its location.
  std::string message;
  // A longer snippet singles out one occurrence when the bare name appears earlier in the text.
  std::string at;
};

class ScenarioReferenceRules : public ExtensionRuleTest {
 protected:
  // Runs the rule over the core model and one feature "f" with the scope and
  // the scenario lines; expects the findings in order.
  void Expect(Factory rule, std::string_view scope, std::string_view scenarios, const std::vector<Want>& want) {
    // Locate runs over this exact text, so computed locations match what is loaded.
    std::string feature = Feature("f", "scope: " + std::string(scope) + "\nscenarios:\n" + std::string(scenarios));
    Load({{"core.dorv.yaml", CoreModel()}, {"f.dorv.yaml", feature}});
    Lines expected;
    // Each search starts one past the start of the previous match, so repeated names map to
    // successive occurrences. In the aggregate events test, the two "order-placed" findings land
    // on the fifth and sixth given entries, the first after "stock-moved".
    size_t from = 0;
    for (const Want& w : want) {
      std::string where = Locate("f.dorv.yaml", feature, w.at, from);
      from = feature.find(w.at, from) + 1;
      expected.push_back(w.message + " @" + where);
    }
    // The whole list is compared, so order and count both matter.
    EXPECT_EQ(Check(*rule()), expected) << feature;
  }
};

// Message for a reference the rule prints without a bounded context: scenario name, the part of
// the scenario, kind and name.
std::string Unknown(std::string_view scenario, std::string_view label, std::string_view what, std::string_view name) {
  return "feature \"f\" scenario \"" + std::string(scenario) + "\" " + std::string(label) + " references " +
         std::string(what) + " \"" + std::string(name) + "\" which is not declared in the model";
}

// Bare given entries must be events of the scope's aggregate. Entries with a bounded context but
// no aggregate name, including aggregate: [order], which is not text, must be free-standing events
// of that context, so order-placed fails there. Entries whose event is empty, numeric or not a
// mapping give nothing, and the b2 stock entry resolves. then.events is checked like the bare
// entries.
TEST_F(ScenarioReferenceRules, EventsOfAnAggregateFeature) {
  Expect(rules::newScenarioReferencesUnknownEventRule, kAggregate, R"(  - name: s
    given:
      - {event: order-placed, data: {}}
      - {event: quota-granted, data: {}}
      - {event: stock-moved, data: {}}
      - {boundedContext: b2, aggregate: stock, event: stock-moved, data: {}}
      - {boundedContext: b, event: order-placed, data: {}}
      - {boundedContext: b, aggregate: [order], event: order-placed, data: {}}
      - {event: '', data: {}}
      - {event: 7, data: {}}
      - {event: nope, data: {}}
      - just-text
    when: {command: place-order, data: {}}
    then:
      events:
        - {event: order-placed, data: {}}
        - {event: nope, data: {}}
)",
         {
             // bare: only events of the scope's aggregate
             {Unknown("s", "given", "event", "quota-granted"), "quota-granted"},
             {Unknown("s", "given", "event", "stock-moved"), "stock-moved"},
             // scoped without aggregate: only free-standing events
             {Unknown("s", "given", "event", "order-placed"), "order-placed"},
             {Unknown("s", "given", "event", "order-placed"), "order-placed"},
             {Unknown("s", "given", "event", "nope"), "nope"},
             {Unknown("s", "then.events", "event", "nope"), "nope"},
         });
}

// For a boundary, bare quota-granted resolves, while order-placed under then.events does not,
// being an aggregate's event. The scoped b2 entry fails in every variant that reads given. The
// when event is never reported.
TEST_F(ScenarioReferenceRules, EventsOfTheOtherVariants) {
  const char kGiven[] = R"(  - name: s
    given:
      - {boundedContext: b, aggregate: order, event: order-placed, data: {}}
      - {boundedContext: b2, event: stock-moved, data: {}}
      - {event: quota-granted, data: {}}
      - {event: nope, data: {}}
    when: {command: c, event: nope-too, data: {}}
    then:
      events:
        - {event: quota-granted, data: {}}
        - {event: order-placed, data: {}}
)";
  // A boundary's bare entries are free-standing events of its bounded context.
  Expect(rules::newScenarioReferencesUnknownEventRule, kBoundary, kGiven,
         {
             {Unknown("s", "given", "event", "stock-moved"), "stock-moved"},
             {Unknown("s", "given", "event", "nope"), "nope"},
             {Unknown("s", "then.events", "event", "order-placed"), "order-placed"},
         });
  // The other two check only their scoped `given` entries; then.events and when are not read.
  for (const char* scope : {kProcessManager, kReadModel}) {
    Expect(rules::newScenarioReferencesUnknownEventRule, scope, kGiven,
           {{Unknown("s", "given", "event", "stock-moved"), "stock-moved"}});
  }
  Expect(rules::newScenarioReferencesUnknownEventRule, kNoVariant, kGiven, {});
}

// Scenario a's place-order resolves for the aggregate but fails for the boundary, and b's
// grant-quota does the reverse. An empty command is reported at its "''" text, while a number or a
// list in place of when gives nothing. Read-model and scopeless features check no command.
TEST_F(ScenarioReferenceRules, CommandOfAUnitFeature) {
  const char kScenarios[] = R"(  - {name: a, when: {command: place-order, data: {}}, then: {events: []}}
  - {name: b, when: {command: grant-quota, data: {}}, then: {events: []}}
  - {name: c, when: {command: '', data: {}}, then: {events: []}}
  - {name: d, when: {command: 7, data: {}}, then: {events: []}}
  - {name: e, when: [command], then: {events: []}}
)";
  Expect(
      rules::newScenarioReferencesUnknownCommandRule, kAggregate, kScenarios,
      {{Unknown("b", "when", "command", "grant-quota"), "grant-quota"}, {Unknown("c", "when", "command", ""), "''"}});
  Expect(
      rules::newScenarioReferencesUnknownCommandRule, kBoundary, kScenarios,
      {{Unknown("a", "when", "command", "place-order"), "place-order"}, {Unknown("c", "when", "command", ""), "''"}});
  Expect(rules::newScenarioReferencesUnknownCommandRule, kReadModel, kScenarios, {});
  Expect(rules::newScenarioReferencesUnknownCommandRule, kNoVariant, kScenarios, {});
}

// The when command is not read here. Each emits entry is looked up in its own bounded context: the
// b2 entry fails, and so does cancel-order, whose missing bounded context prints as empty. Empty
// and non-text commands give nothing. The first snippet runs onto the next line so it picks the b2
// entry, not the first emits entry.
TEST_F(ScenarioReferenceRules, CommandsAProcessManagerEmits) {
  Expect(rules::newScenarioReferencesUnknownCommandRule, kProcessManager, R"(  - name: s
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

// Query findings name no bounded context, but the lookup uses the feature's, so under b2 even
// list-orders fails. A numeric or missing query gives nothing.
TEST_F(ScenarioReferenceRules, QueryOfAReadModelFeature) {
  const char kScenarios[] = R"(  - {name: a, when: {query: list-orders, parameters: {}}, then: {result: []}}
  - {name: b, when: {query: nope, parameters: {}}, then: {result: []}}
  - {name: c, when: {query: 5, parameters: {}}, then: {result: []}}
  - {name: d, when: {parameters: {}}, then: {result: []}}
)";
  Expect(rules::newScenarioReferencesUnknownQueryRule, kReadModel, kScenarios,
         {{"feature \"f\" scenario \"b\" when references query \"nope\" which is not declared in the model", "nope"}});
  // the query is looked up in the feature's bounded context
  Expect(rules::newScenarioReferencesUnknownQueryRule, "{domain: d, boundedContext: b2, readModel: orders}", kScenarios,
         {{"feature \"f\" scenario \"a\" when references query \"list-orders\" which is not declared in the model",
           "list-orders"},
          {"feature \"f\" scenario \"b\" when references query \"nope\" which is not declared in the model", "nope"}});
  Expect(rules::newScenarioReferencesUnknownQueryRule, kAggregate, kScenarios, {});
}

// The scenario name defaults to "s".
std::string UnknownTimer(std::string_view label, std::string_view timer, std::string_view scenario = "s") {
  return "feature \"f\" scenario \"" + std::string(scenario) + "\" " + std::string(label) + " references timer \"" +
         std::string(timer) + "\" which is not declared on the process-manager";
}

// Findings come per scenario, in the order when, then.setTimers, then.cancelTimers. A number in
// setTimers gives nothing, while an empty name is reported. Scenario t's setTimers, a single
// scalar rather than a list, is never reported, even under idle.
TEST_F(ScenarioReferenceRules, TimersOfAProcessManagerFeature) {
  const char kScenarios[] = R"(  - name: s
    when: {timer: nope}
    then: {setTimers: [reminder, late, 5, ''], cancelTimers: [gone, reminder]}
  - name: t
    when: {timer: reminder}
    then: {setTimers: reminder, ended: true}
)";
  Expect(rules::newScenarioReferencesUnknownTimerRule, kProcessManager, kScenarios,
         {
             {UnknownTimer("when", "nope"), "nope"},
             {UnknownTimer("then.setTimers", "late"), "late"},
             {UnknownTimer("then.setTimers", ""), "''"},
             {UnknownTimer("then.cancelTimers", "gone"), "gone"},
         });
  // A process manager without timers declares none.
  Expect(rules::newScenarioReferencesUnknownTimerRule, "{domain: d, processManager: idle}", kScenarios,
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
  Expect(rules::newScenarioReferencesUnknownTimerRule, "{domain: d, processManager: nope}", kScenarios, {});
  // An aggregate feature has no timers to check.
  Expect(rules::newScenarioReferencesUnknownTimerRule, kAggregate, kScenarios, {});
}

// Shared by both actor tests. Scenario a passes both, while g's numeric actor and h's missing
// actor give nothing in either test.
const char kActorScenarios[] =
    R"(  - {name: a, when: {command: place-order, actor: clerk, data: {}}, then: {events: []}}
  - {name: b, when: {command: place-order, actor: auditor, data: {}}, then: {events: []}}
  - {name: c, when: {command: place-order, actor: ghost, data: {}}, then: {events: []}}
  - {name: d, when: {command: cancel-order, actor: clerk, data: {}}, then: {events: []}}
  - {name: e, when: {command: nope, actor: spectre, data: {}}, then: {events: []}}
  - {name: f, when: {actor: phantom, data: {}}, then: {events: []}}
  - {name: g, when: {command: place-order, actor: 7, data: {}}, then: {events: []}}
  - {name: h, when: {command: place-order, data: {}}, then: {events: []}}
)";

// Only declaration in bounded context b is checked, whatever the command. So e's unknown command
// and f's missing one do not stop spectre and phantom from being reported. Process-manager
// features are not checked.
TEST_F(ScenarioReferenceRules, ActorMustBeDeclared) {
  auto unknown = [](std::string_view scenario, std::string_view actor) {
    return "feature \"f\" scenario \"" + std::string(scenario) + "\" when references actor \"" + std::string(actor) +
           "\" which is not declared in bounded-context \"b\"";
  };
  Expect(
      rules::newScenarioReferencesUnknownActorRule, kAggregate, kActorScenarios,
      {{unknown("c", "ghost"), "ghost"}, {unknown("e", "spectre"), "spectre"}, {unknown("f", "phantom"), "phantom"}});
  Expect(
      rules::newScenarioReferencesUnknownActorRule, kBoundary, kActorScenarios,
      {{unknown("c", "ghost"), "ghost"}, {unknown("e", "spectre"), "spectre"}, {unknown("f", "phantom"), "phantom"}});
  Expect(rules::newScenarioReferencesUnknownActorRule, kProcessManager, kActorScenarios, {});
}

// Unlike the declaration rule, this one skips e and f, whose command is unknown or missing. In d,
// a command that lists no actors permits none. Under the boundary, c with auditor gives nothing
// because place-order is not the boundary's command.
TEST_F(ScenarioReferenceRules, ActorMustBePermittedByTheCommand) {
  auto notPermitted = [](std::string_view scenario, std::string_view actor, std::string_view command) {
    return "feature \"f\" scenario \"" + std::string(scenario) + "\" when names actor \"" + std::string(actor) +
           "\" which command \"" + std::string(command) + "\" does not permit";
  };
  // declared but not listed; neither declared nor listed; a command without actors
  Expect(rules::newScenarioActorNotPermittedRule, kAggregate, kActorScenarios,
         {{notPermitted("b", "auditor", "place-order"), "auditor"},
          {notPermitted("c", "ghost", "place-order"), "ghost"},
          {notPermitted("d", "clerk", "cancel-order"), "clerk"}});
  // the boundary's own command permits clerk; place-order is not the boundary's
  Expect(rules::newScenarioActorNotPermittedRule, kBoundary,
         "  - {name: a, when: {command: grant-quota, actor: clerk, data: {}}, then: {events: []}}\n"
         "  - {name: b, when: {command: grant-quota, actor: auditor, data: {}}, then: {events: []}}\n"
         "  - {name: c, when: {command: place-order, actor: auditor, data: {}}, then: {events: []}}\n",
         {{notPermitted("b", "auditor", "grant-quota"), "auditor"}});
  Expect(rules::newScenarioActorNotPermittedRule, kReadModel, kActorScenarios, {});
}

// Each unit checks rejections against its own invariants: order declares positive-total and quota
// declares within-limit. A numeric invariant, or a rejection that is not a mapping, gives nothing.
TEST_F(ScenarioReferenceRules, RejectionMustNameAnInvariantOfTheUnit) {
  auto unknown = [](std::string_view scenario, std::string_view invariant) {
    return "feature \"f\" scenario \"" + std::string(scenario) + "\" rejection references invariant \"" +
           std::string(invariant) + "\" which the targeted unit does not declare";
  };
  const char kScenarios[] =
      R"(  - {name: a, when: {command: c, data: {}}, then: {rejection: {invariant: positive-total}}}
  - {name: b, when: {command: c, data: {}}, then: {rejection: {invariant: within-limit}}}
  - {name: c, when: {command: c, data: {}}, then: {rejection: {invariant: 5}}}
  - {name: d, when: {command: c, data: {}}, then: {rejection: invariant}}
  - {name: e, when: {command: c, data: {}}, then: {events: []}}
)";
  Expect(rules::newScenarioRejectionReferencesUnknownInvariantRule, kAggregate, kScenarios,
         {{unknown("b", "within-limit"), "within-limit"}});
  Expect(rules::newScenarioRejectionReferencesUnknownInvariantRule, kBoundary, kScenarios,
         {{unknown("a", "positive-total"), "positive-total"}});
  // a unit without invariants declares none; a missing unit is left to the scope rules
  Expect(rules::newScenarioRejectionReferencesUnknownInvariantRule, "{domain: d, boundedContext: b2, aggregate: stock}",
         kScenarios,
         {{unknown("a", "positive-total"), "positive-total"}, {unknown("b", "within-limit"), "within-limit"}});
  Expect(rules::newScenarioRejectionReferencesUnknownInvariantRule, "{domain: d, boundedContext: b, aggregate: nope}",
         kScenarios, {});
  Expect(rules::newScenarioRejectionReferencesUnknownInvariantRule, kReadModel, kScenarios, {});
}

}  // namespace
