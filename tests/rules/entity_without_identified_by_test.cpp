// Cases of dorv/modeling/entity-without-identified-by: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/shape_rule.h"

namespace {

using namespace rules_testing;

using EntityWithoutIdentifiedBy = ShapeRuleTest;

TEST_F(EntityWithoutIdentifiedBy, ReportsExactlyTheShapesItsNameSays) {
  ExpectCommonShape({"dorv/modeling/entity-without-identified-by", "entity", kInContext, "identifiedBy", Demand::Absent,
                     "entity %q has no identifiedBy"});
}

}  // namespace
