// Cases of dorv/modeling/policy-without-handles: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/shape_rule.h"

namespace {

using namespace rules_testing;

using PolicyWithoutHandles = ShapeRuleTest;

TEST_F(PolicyWithoutHandles, ReportsExactlyTheShapesItsNameSays) {
  ExpectCommonShape({"dorv/modeling/policy-without-handles", "policy", kInDomain, "handles", Demand::Empty,
                     "policy %q handles no events"});
}

}  // namespace
