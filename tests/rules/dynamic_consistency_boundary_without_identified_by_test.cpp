// Cases of dorv/modeling/dynamic-consistency-boundary-without-identified-by: where it fires and the near-misses where
// it stays quiet.

#include <gtest/gtest.h>

#include "rules/shape_rule.h"

namespace {

using namespace rules_testing;

using DynamicConsistencyBoundaryWithoutIdentifiedBy = ShapeRuleTest;

TEST_F(DynamicConsistencyBoundaryWithoutIdentifiedBy, ReportsExactlyTheShapesItsNameSays) {
  ExpectCommonShape({"dorv/modeling/dynamic-consistency-boundary-without-identified-by", "dynamic-consistency-boundary",
                     kInContext, "identifiedBy", Demand::Empty, "DCB %q has no identifiedBy entries"});
}

}  // namespace
