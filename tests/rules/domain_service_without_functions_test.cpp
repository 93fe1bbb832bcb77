// Cases of dorv/modeling/domain-service-without-functions: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/shape_rule.h"

namespace {

using namespace rules_testing;

using DomainServiceWithoutFunctions = ShapeRuleTest;

TEST_F(DomainServiceWithoutFunctions, ReportsExactlyTheShapesItsNameSays) {
  ExpectCommonShape({"dorv/modeling/domain-service-without-functions", "domain-service", kInContext, "functions",
                     Demand::Empty, "domain-service %q has no functions"});
}

}  // namespace
