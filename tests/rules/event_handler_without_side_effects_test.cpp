// Cases of dorv/modeling/event-handler-without-side-effects: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/shape_rule.h"

namespace {

using namespace rules_testing;

using EventHandlerWithoutSideEffects = ShapeRuleTest;

TEST_F(EventHandlerWithoutSideEffects, ReportsExactlyTheShapesItsNameSays) {
  ExpectCommonShape({"dorv/modeling/event-handler-without-side-effects", "event-handler", kInDomain, "sideEffects",
                     Demand::Empty, "event-handler %q has no side effects"});
}

}  // namespace
