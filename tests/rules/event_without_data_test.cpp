// Cases of dorv/modeling/event-without-data: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/shape_rule.h"

namespace {

using namespace rules_testing;

using EventWithoutData = ShapeRuleTest;

TEST_F(EventWithoutData, ReportsExactlyTheShapesItsNameSays) {
  ExpectCommonShape({"dorv/modeling/event-without-data", "event", kInAggregate, "data", Demand::Absent,
                     "event %q has no data schema"});
}

}  // namespace
