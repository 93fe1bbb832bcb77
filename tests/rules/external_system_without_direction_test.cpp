// Cases of dorv/modeling/external-system-without-direction: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/shape_rule.h"

namespace {

using namespace rules_testing;

using ExternalSystemWithoutDirection = ShapeRuleTest;

TEST_F(ExternalSystemWithoutDirection, ReportsExactlyTheShapesItsNameSays) {
  ExpectCommonShape({"dorv/modeling/external-system-without-direction", "external-system", kInDomain, "direction",
                     Demand::Absent, "external-system %q has no direction"});
}

}  // namespace
