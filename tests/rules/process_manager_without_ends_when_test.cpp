// Cases of dorv/modeling/process-manager-without-ends-when: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/shape_rule.h"

namespace {

using namespace rules_testing;

using ProcessManagerWithoutEndsWhen = ShapeRuleTest;

TEST_F(ProcessManagerWithoutEndsWhen, ReportsExactlyTheShapesItsNameSays) {
  ExpectCommonShape({"dorv/modeling/process-manager-without-ends-when", "process-manager", kInDomain, "endsWhen",
                     Demand::Empty, "process-manager %q has no endsWhen entries"});
}

}  // namespace
