// Cases of dorv/modeling/read-model-without-schema: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/shape_rule.h"

namespace {

using namespace rules_testing;

using ReadModelWithoutSchema = ShapeRuleTest;

TEST_F(ReadModelWithoutSchema, ReportsExactlyTheShapesItsNameSays) {
  ExpectCommonShape({"dorv/modeling/read-model-without-schema", "read-model", kInContext, "schema", Demand::Absent,
                     "read-model %q has no schema"});
}

}  // namespace
