// Cases of dorv/gwt/scenario-without-when: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/scenario_cases.h"

namespace {

using namespace rules_testing;

using ScenarioWithoutWhen = ScenarioShapeRules;

TEST_F(ScenarioWithoutWhen, Cases) {
  for (const char* scope : {kAggregate, kNoVariant}) {
    Expect("dorv/gwt/scenario-without-when", scope, kScenariosWithAndWithoutWhenOrThen,
           {
               "feature \"f\" scenario \"no-when\" has no when @no-when",
               // keys that come only through a merge key are not seen
               "feature \"f\" scenario \"merged\" has no when @merged",
               "feature \"f\" scenario \"\" has no when @7",
               // an alias and a scalar have no keys at all, and no name
               "feature \"f\" scenario \"\" has no when @:0:0",
               "feature \"f\" scenario \"\" has no when @:0:0",
           });
  }
}

}  // namespace
