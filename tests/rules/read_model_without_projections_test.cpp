// Cases of dorv/modeling/read-model-without-projections: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/shape_rule.h"

namespace {

using namespace rules_testing;

using ReadModelWithoutProjections = ShapeRuleTest;

TEST_F(ReadModelWithoutProjections, ReportsExactlyTheShapesItsNameSays) {
  ExpectCommonShape({"dorv/modeling/read-model-without-projections", "read-model", kInContext, "projections",
                     Demand::Empty, "read-model %q has no projections"});
}

}  // namespace
