// Cases of dorv/modeling/orphan-actor: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/cases.h"

namespace {

using namespace rules_testing;

using OrphanActor = CaseTest;

// An actor is used when a command or query of its own bounded context lists it under actors. A
// command of another bounded context in the same domain does not count, and an actors list given
// as a YAML alias is not read.
TEST_F(OrphanActor, Cases) {
  auto rule = RuleByID("dorv/modeling/orphan-actor");
  // Each firing row reports the actor's own document, so one expected line fits all.
  const char kOrphan[] = "actor \"clerk\" is not referenced by any command or query @actor/clerk.dorv.yaml:4:7";
  RunCases(*rule,
           {
               {"nobody names it", {D("actor", "clerk", InContext("s"))}, {kOrphan}},
               {"a command of its bounded context",
                {D("actor", "clerk", InContext("s")), D("command", "c", InAggregate("s", "a") + "\nactors: [clerk]")},
                {}},
               {"a query of its bounded context",
                {D("actor", "clerk", InContext("s")), D("query", "q", InContext("s") + "\nactors: [clerk]")},
                {}},
               {"a command of another bounded context of its domain",
                {D("actor", "clerk", InContext("s")), D("command", "c", InAggregate("t", "a") + "\nactors: [clerk]")},
                {kOrphan}},
               {"actors written as an alias",
                {D("actor", "clerk", InContext("s")),
                 D("command", "c", InAggregate("s", "a") + "\npublishes: &who [clerk]\nactors: *who")},
                {kOrphan}},
           });
}

}  // namespace
