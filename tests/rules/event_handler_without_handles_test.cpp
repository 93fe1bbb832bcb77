// Cases of dorv/modeling/event-handler-without-handles: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/shape_rule.h"

namespace {

using namespace rules_testing;

using EventHandlerWithoutHandles = ShapeRuleTest;

TEST_F(EventHandlerWithoutHandles, ReportsExactlyTheShapesItsNameSays) {
  ExpectCommonShape({"dorv/modeling/event-handler-without-handles", "event-handler", kInDomain, "handles",
                     Demand::Empty, "event-handler %q handles no events"});
}

}  // namespace
