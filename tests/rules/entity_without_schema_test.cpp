// Cases of dorv/modeling/entity-without-schema: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/shape_rule.h"

namespace {

using namespace rules_testing;

using EntityWithoutSchema = ShapeRuleTest;

TEST_F(EntityWithoutSchema, ReportsExactlyTheShapesItsNameSays) {
  ExpectCommonShape({"dorv/modeling/entity-without-schema", "entity", kInContext, "schema", Demand::Absent,
                     "entity %q has no schema"});
}

}  // namespace
