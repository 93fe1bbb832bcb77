// Cases of dorv/modeling/query-without-result: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/shape_rule.h"

namespace {

using namespace rules_testing;

using QueryWithoutResult = ShapeRuleTest;

TEST_F(QueryWithoutResult, ReportsExactlyTheShapesItsNameSays) {
  ExpectCommonShape({"dorv/modeling/query-without-result", "query", kInContext, "result", Demand::Absent,
                     "query %q has no result schema"});
}

}  // namespace
