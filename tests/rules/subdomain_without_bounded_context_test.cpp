// Cases of dorv/modeling/subdomain-without-bounded-context: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/shape_rule.h"

namespace {

using namespace rules_testing;

using SubdomainWithoutBoundedContext = ShapeRuleTest;

TEST_F(SubdomainWithoutBoundedContext, ReportsExactlyTheShapesItsNameSays) {
  ExpectCommonShape({"dorv/modeling/subdomain-without-bounded-context", "subdomain", kInDomain, "boundedContexts",
                     Demand::Empty, "subdomain %q lists no bounded contexts"});
}

}  // namespace
