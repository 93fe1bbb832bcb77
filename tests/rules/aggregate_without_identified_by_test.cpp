// Cases of dorv/modeling/aggregate-without-identified-by: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/shape_rule.h"

namespace {

using namespace rules_testing;

using AggregateWithoutIdentifiedBy = ShapeRuleTest;

TEST_F(AggregateWithoutIdentifiedBy, ReportsExactlyTheShapesItsNameSays) {
  ExpectCommonShape({"dorv/modeling/aggregate-without-identified-by", "aggregate", kInContext, "identifiedBy",
                     Demand::Absent, "aggregate %q has no identifiedBy"});
}

}  // namespace
