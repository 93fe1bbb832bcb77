// Cases of dorv/modeling/bounded-context-without-consistency-unit: where it fires and the near-misses where it stays
// quiet.

#include <gtest/gtest.h>

#include "rules/cases.h"

namespace {

using namespace rules_testing;

using BoundedContextWithoutConsistencyUnit = CaseTest;

// A bounded context is satisfied by either an aggregate or a dynamic-consistency-boundary scoped
// to it.
TEST_F(BoundedContextWithoutConsistencyUnit, Cases) {
  auto rule = RuleByID("dorv/modeling/bounded-context-without-consistency-unit");
  // The last case still fires. The aggregate sits in a bounded context "sales" of domain e, not d.
  // A read-model and an entity in the context are not consistency units.
  RunCases(
      *rule,
      {
          {"an empty bounded context",
           {D("bounded-context", "sales", InDomain())},
           {"bounded-context \"sales\" has no aggregates or dynamic-consistency-boundaries "
            "@bounded-context/sales.dorv.yaml:4:7"}},
          {"an aggregate",
           {D("bounded-context", "sales", InDomain()), D("aggregate", "order", InContext("sales"))},
           {}},
          {"only a dynamic consistency boundary",
           {D("bounded-context", "sales", InDomain()), D("dynamic-consistency-boundary", "quota", InContext("sales"))},
           {}},
          {"units of a bounded context of that name in another domain, and other kinds of its own",
           {D("bounded-context", "sales", InDomain()), D("aggregate", "order", InContext("sales", "e")),
            D("read-model", "orders", InContext("sales")), D("entity", "line", InContext("sales"))},
           {"bounded-context \"sales\" has no aggregates or dynamic-consistency-boundaries "
            "@bounded-context/sales.dorv.yaml:4:7"}},
      });
}

}  // namespace
