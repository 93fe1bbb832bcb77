// Cases of dorv/modeling/aggregate-without-state: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/shape_rule.h"

namespace {

using namespace rules_testing;

using AggregateWithoutState = ShapeRuleTest;

TEST_F(AggregateWithoutState, ReportsExactlyTheShapesItsNameSays) {
  ExpectCommonShape({"dorv/modeling/aggregate-without-state", "aggregate", kInContext, "state", Demand::Absent,
                     "aggregate %q has no state schema"});
}

}  // namespace
