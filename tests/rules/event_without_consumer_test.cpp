// Cases of dorv/modeling/event-without-consumer: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/cases.h"

namespace {

using namespace rules_testing;

using EventWithoutConsumer = CaseTest;

// Runs a table of cases, each a label, the documents to load and the findings expected; one rule
// instance serves every row. An event counts as consumed when an event handler or policy of its
// domain handles it, when a process manager starts on it or reacts to it, when a read model of its
// domain projects it from any bounded context, or when a boundary consults it.
TEST_F(EventWithoutConsumer, Cases) {
  auto rule = RuleByID("dorv/modeling/event-without-consumer");
  // The event under test is declared straight in bounded context s with no aggregate, so only a
  // reference that names s and no aggregate reaches it.
  const std::string kFree = InContext("s");  // the free-standing event d/s//e
  // Every firing row reports the same event document, so one expected line, located in the event's
  // own file, fits them all.
  const char kNotConsumed[] = "event \"e\" has no consumer @event/e.dorv.yaml:4:7";
  // Shared by the handler and policy rows: it names bounded context s and event e and nothing
  // else.
  const std::string kHandlesE = "handles: [{boundedContext: s, event: e}]";
  // Near-misses worth keeping: a reference that names an aggregate matches only that aggregate's
  // event, and one without an aggregate matches only the free event, so neither crosses over. A
  // reference lacking a bounded context, or with a non-text event name, matches nothing. A handles
  // list given as a YAML alias, or given as a map, is not read. A command publishing the event
  // does not consume it, even with a policy emitting into its boundary.
  RunCases(
      *rule,
      {
          {"no consumer", {D("event", "e", kFree)}, {kNotConsumed}},
          {"an event handler", {D("event", "e", kFree), D("event-handler", "h", InDomain() + "\n" + kHandlesE)}, {}},
          {"an event handler of another domain",
           {D("event", "e", kFree), D("event-handler", "h", InDomain("other") + "\n" + kHandlesE)},
           {kNotConsumed}},
          {"a policy", {D("event", "e", kFree), D("policy", "p", InDomain() + "\n" + kHandlesE)}, {}},
          {"a process manager starting on it",
           {D("event", "e", kFree),
            D("process-manager", "pm", InDomain() + "\nstartsWhen: [{boundedContext: s, event: e}]")},
           {}},
          {"a process manager reacting to it",
           {D("event", "e", kFree),
            D("process-manager", "pm", InDomain() + "\nreactions: [{when: {boundedContext: s, event: e}, rule: r}]")},
           {}},
          {"a process manager reacting to a timer only",
           {D("event", "e", kFree),
            D("process-manager", "pm", InDomain() + "\nreactions: [{when: {timer: e}, rule: r}]")},
           {kNotConsumed}},
          {"a read model of another bounded context projecting it, in its own domain",
           {D("event", "e", kFree),
            D("read-model", "rm", InContext("r") + "\nprojections: [{boundedContext: s, event: e, rule: r}]")},
           {}},
          {"a read model of another domain projecting it",
           {D("event", "e", kFree),
            D("read-model", "rm", InContext("s", "other") + "\nprojections: [{boundedContext: s, event: e, rule: r}]")},
           {kNotConsumed}},
          {"a boundary consulting it",
           {D("event", "e", kFree), D("dynamic-consistency-boundary", "b",
                                      InContext("s") + "\nconsults: [{boundedContext: s, event: e, criteria: c}]")},
           {}},
          {"a reference naming an aggregate consumes only that aggregate's event",
           {D("event", "e", kFree), D("event", "e", InAggregate("s", "a"), "e-of-a"),
            D("event-handler", "h", InDomain() + "\nhandles: [{boundedContext: s, aggregate: a, event: e}]")},
           {kNotConsumed}},
          {"a reference without aggregate does not consume an aggregate's event",
           {D("event", "e", InAggregate("s", "a")), D("event-handler", "h", InDomain() + "\n" + kHandlesE)},
           {kNotConsumed}},
          {"a command publishing it and a policy emitting into its bounded context",
           {D("event", "e", kFree), D("command", "c", InBoundary("s", "b") + "\npublishes: [e]"),
            D("policy", "p", InDomain() + "\nemits: [{boundedContext: s, dynamicConsistencyBoundary: b, command: c}]")},
           {kNotConsumed}},
          {"handles written as an alias of a list anchored elsewhere",
           {D("event", "e", kFree),
            D("event-handler", "h",
              InDomain() + "\nconstraints: &refs [{boundedContext: s, event: e}]\nhandles: *refs")},
           {kNotConsumed}},
          {"a reference without bounded context names nothing, even an event scoped without one",
           {D("event", "e", InDomain()), D("event-handler", "h", InDomain() + "\nhandles: [{event: e}]")},
           {kNotConsumed}},
          {"references without bounded context or event, and handles that is no list",
           {D("event", "e", kFree),
            D("event-handler", "h",
              InDomain() + "\nhandles: [{event: e}, {boundedContext: s}, {boundedContext: s, event: 7}]"),
            D("policy", "p", InDomain() + "\nhandles: {boundedContext: s, event: e}")},
           {kNotConsumed}},
      });
}

}  // namespace
