// Cases of dorv/modeling/command-without-data: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/shape_rule.h"

namespace {

using namespace rules_testing;

using CommandWithoutData = ShapeRuleTest;

TEST_F(CommandWithoutData, ReportsExactlyTheShapesItsNameSays) {
  ExpectCommonShape({"dorv/modeling/command-without-data", "command", kInAggregate, "data", Demand::Absent,
                     "command %q has no data schema"});
}

}  // namespace
