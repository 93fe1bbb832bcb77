// Cases of dorv/modeling/query-without-read-model: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/shape_rule.h"

namespace {

using namespace rules_testing;

using QueryWithoutReadModel = ShapeRuleTest;

TEST_F(QueryWithoutReadModel, ReportsExactlyTheShapesItsNameSays) {
  ExpectCommonShape({"dorv/modeling/query-without-read-model", "query", kInContext, "readModel", Demand::Absent,
                     "query %q has no readModel reference"});
}

}  // namespace
