// Cases of dorv/gwt/scenario-references-unknown-event: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/scenario_cases.h"

namespace {

using namespace rules_testing;

using ScenarioReferencesUnknownEvent = ScenarioReferenceRules;

TEST_F(ScenarioReferencesUnknownEvent, EventsOfAnAggregateFeature) {
  Expect("dorv/gwt/scenario-references-unknown-event", kAggregate, R"(  - name: s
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

TEST_F(ScenarioReferencesUnknownEvent, EventsOfTheOtherVariants) {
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
  Expect("dorv/gwt/scenario-references-unknown-event", kBoundary, kGiven,
         {
             {Unknown("s", "given", "event", "stock-moved"), "stock-moved"},
             {Unknown("s", "given", "event", "nope"), "nope"},
             {Unknown("s", "then.events", "event", "order-placed"), "order-placed"},
         });
  // The other two check only their scoped `given` entries; then.events and when are not read.
  for (const char* scope : {kProcessManager, kReadModel}) {
    Expect("dorv/gwt/scenario-references-unknown-event", scope, kGiven,
           {{Unknown("s", "given", "event", "stock-moved"), "stock-moved"}});
  }
  Expect("dorv/gwt/scenario-references-unknown-event", kNoVariant, kGiven, {});
}

}  // namespace
