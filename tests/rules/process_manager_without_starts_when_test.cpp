// Cases of dorv/modeling/process-manager-without-starts-when: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/shape_rule.h"

namespace {

using namespace rules_testing;

using ProcessManagerWithoutStartsWhen = ShapeRuleTest;

TEST_F(ProcessManagerWithoutStartsWhen, ReportsExactlyTheShapesItsNameSays) {
  ExpectCommonShape({"dorv/modeling/process-manager-without-starts-when", "process-manager", kInDomain, "startsWhen",
                     Demand::Empty, "process-manager %q has no startsWhen entries"});
}

}  // namespace
