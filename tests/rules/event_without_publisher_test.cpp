// Cases of dorv/modeling/event-without-publisher: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/cases.h"

namespace {

using namespace rules_testing;

using EventWithoutPublisher = CaseTest;

// A command publishes an event by bare name in its publishes list. It counts only from the event's
// own aggregate, or from a boundary of the event's bounded context, which reaches both
// free-standing and aggregate events. Another aggregate or bounded context does not count, a list
// given as a YAML alias is not read, and other names or a non-text item do not match.
TEST_F(EventWithoutPublisher, Cases) {
  auto rule = RuleByID("dorv/modeling/event-without-publisher");
  // Each firing row reports the event's own document, so one expected line covers them.
  const char kNotPublished[] = "event \"e\" is not published by any command @event/e.dorv.yaml:4:7";
  RunCases(
      *rule,
      {
          {"no command", {D("event", "e", InAggregate("s", "a"))}, {kNotPublished}},
          {"a command of its aggregate",
           {D("event", "e", InAggregate("s", "a")), D("command", "c", InAggregate("s", "a") + "\npublishes: [e]")},
           {}},
          {"a command of another aggregate",
           {D("event", "e", InAggregate("s", "a")), D("command", "c", InAggregate("s", "other") + "\npublishes: [e]")},
           {kNotPublished}},
          {"a command of a boundary, for a free-standing event",
           {D("event", "e", InContext("s")), D("command", "c", InBoundary("s", "b") + "\npublishes: [e]")},
           {}},
          {"a command of a boundary, for an aggregate's event of its bounded context",
           {D("event", "e", InAggregate("s", "a")), D("command", "c", InBoundary("s", "b") + "\npublishes: [e]")},
           {}},
          {"a command of another bounded context",
           {D("event", "e", InContext("s")), D("command", "c", InBoundary("t", "b") + "\npublishes: [e]")},
           {kNotPublished}},
          {"publishes written as an alias",
           {D("event", "e", InAggregate("s", "a")),
            D("command", "c", InAggregate("s", "a") + "\ndata: {examples: &names [e]}\npublishes: *names")},
           {kNotPublished}},
          {"a command publishing other events",
           {D("event", "e", InAggregate("s", "a")), D("command", "c", InAggregate("s", "a") + "\npublishes: [f, 7]")},
           {kNotPublished}},
      });
}

}  // namespace
