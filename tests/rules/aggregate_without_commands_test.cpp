// Cases of dorv/modeling/aggregate-without-commands: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/cases.h"

namespace {

using namespace rules_testing;

using AggregateWithoutCommands = CaseTest;

// A command counts for an aggregate only when its scope names that aggregate in the same bounded
// context and domain.
TEST_F(AggregateWithoutCommands, Cases) {
  auto rule = RuleByID("dorv/modeling/aggregate-without-commands");
  // In the third case, a dynamic-consistency-boundary sharing the aggregate's name does not lend
  // it that boundary's command. In the fourth, an aggregate "order" in bounded context t does not
  // stand in for the one in s. 4:7 is the name line and column that cases.h sets for each
  // document.
  RunCases(*rule,
           {
               {"an aggregate alone",
                {D("aggregate", "order", InContext("s"))},
                {"aggregate \"order\" has no commands @aggregate/order.dorv.yaml:4:7"}},
               {"its command",
                {D("aggregate", "order", InContext("s")), D("command", "place", InAggregate("s", "order"))},
                {}},
               {"commands only of a boundary bearing the aggregate's name",
                {D("aggregate", "order", InContext("s")), D("dynamic-consistency-boundary", "order", InContext("s")),
                 D("command", "place", InBoundary("s", "order"))},
                {"aggregate \"order\" has no commands @aggregate/order.dorv.yaml:4:7"}},
               {"a command of an aggregate of that name in another bounded context",
                {D("aggregate", "order", InContext("s")), D("command", "place", InAggregate("t", "order"))},
                {"aggregate \"order\" has no commands @aggregate/order.dorv.yaml:4:7"}},
           });
}

}  // namespace
