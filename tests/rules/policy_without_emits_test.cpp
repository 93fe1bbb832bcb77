// Cases of dorv/modeling/policy-without-emits: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/shape_rule.h"

namespace {

using namespace rules_testing;

using PolicyWithoutEmits = ShapeRuleTest;

TEST_F(PolicyWithoutEmits, ReportsExactlyTheShapesItsNameSays) {
  ExpectCommonShape({"dorv/modeling/policy-without-emits", "policy", kInDomain, "emits", Demand::Empty,
                     "policy %q emits no commands"});
}

}  // namespace
