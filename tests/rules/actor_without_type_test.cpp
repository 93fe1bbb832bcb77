// Cases of dorv/modeling/actor-without-type: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/shape_rule.h"

namespace {

using namespace rules_testing;

using ActorWithoutType = ShapeRuleTest;

TEST_F(ActorWithoutType, ReportsExactlyTheShapesItsNameSays) {
  ExpectCommonShape(
      {"dorv/modeling/actor-without-type", "actor", kInContext, "type", Demand::Absent, "actor %q has no type"});
}

}  // namespace
