// Cases of dorv/modeling/aggregate-without-events: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/cases.h"

namespace {

using namespace rules_testing;

using AggregateWithoutEvents = CaseTest;

// Only an event scoped to the aggregate, in its own bounded context and domain, keeps it quiet. An
// event scoped just to the bounded context does not, even when it bears the aggregate's name.
TEST_F(AggregateWithoutEvents, Cases) {
  auto rule = RuleByID("dorv/modeling/aggregate-without-events");
  // The fourth case passes file names placed-t and placed-e to D. Without them both events would
  // map to event/placed.dorv.yaml. The fifth case lists zone before account, yet the findings must
  // come out in name order. With no aggregates there is nothing to report.
  RunCases(
      *rule,
      {
          {"an aggregate alone",
           {D("aggregate", "order", InContext("s"))},
           {"aggregate \"order\" has no events @aggregate/order.dorv.yaml:4:7"}},
          {"its event", {D("aggregate", "order", InContext("s")), D("event", "placed", InAggregate("s", "order"))}, {}},
          {"free-standing events of its bounded context, one bearing its name",
           {D("aggregate", "order", InContext("s")), D("event", "order", InContext("s")),
            D("event", "placed", InContext("s"))},
           {"aggregate \"order\" has no events @aggregate/order.dorv.yaml:4:7"}},
          {"an event of an aggregate of that name in another bounded context or domain",
           {D("aggregate", "order", InContext("s")), D("event", "placed", InAggregate("t", "order"), "placed-t"),
            D("event", "placed", InAggregate("s", "order", "e"), "placed-e")},
           {"aggregate \"order\" has no events @aggregate/order.dorv.yaml:4:7"}},
          {"findings in name order",
           {D("aggregate", "zone", InContext("s")), D("aggregate", "account", InContext("s"))},
           {"aggregate \"account\" has no events @aggregate/account.dorv.yaml:4:7",
            "aggregate \"zone\" has no events @aggregate/zone.dorv.yaml:4:7"}},
          {"no aggregates", {D("event", "placed", InAggregate("s", "order"))}, {}},
      });
}

}  // namespace
