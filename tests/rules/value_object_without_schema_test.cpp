// Cases of dorv/modeling/value-object-without-schema: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/shape_rule.h"

namespace {

using namespace rules_testing;

using ValueObjectWithoutSchema = ShapeRuleTest;

TEST_F(ValueObjectWithoutSchema, ReportsExactlyTheShapesItsNameSays) {
  ExpectCommonShape({"dorv/modeling/value-object-without-schema", "value-object", kInContext, "schema", Demand::Absent,
                     "value-object %q has no schema"});
}

}  // namespace
