// Cases of dorv/modeling/dynamic-consistency-boundary-without-consults: where it fires and the near-misses where it
// stays quiet.

#include <gtest/gtest.h>

#include "rules/shape_rule.h"

namespace {

using namespace rules_testing;

using DynamicConsistencyBoundaryWithoutConsults = ShapeRuleTest;

TEST_F(DynamicConsistencyBoundaryWithoutConsults, ReportsExactlyTheShapesItsNameSays) {
  ExpectCommonShape({"dorv/modeling/dynamic-consistency-boundary-without-consults", "dynamic-consistency-boundary",
                     kInContext, "consults", Demand::Empty, "DCB %q has no consults entries"});
}

}  // namespace
