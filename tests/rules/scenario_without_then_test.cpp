// Cases of dorv/gwt/scenario-without-then: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/scenario_cases.h"

namespace {

using namespace rules_testing;

using ScenarioWithoutThen = ScenarioShapeRules;

// The same five findings under an aggregate scope and under no variant show the rule does not
// depend on the variant.
TEST_F(ScenarioWithoutThen, Cases) {
  for (const char* scope : {kAggregate, kNoVariant}) {
    // Nameless scenarios print an empty name; one is placed at the text 7 and two at the zero
    // location :0:0.
    Expect("dorv/gwt/scenario-without-then", scope, kScenariosWithAndWithoutWhenOrThen,
           {
               "feature \"f\" scenario \"no-then\" has no then @no-then",
               "feature \"f\" scenario \"merged\" has no then @merged",
               "feature \"f\" scenario \"\" has no then @7",
               "feature \"f\" scenario \"\" has no then @:0:0",
               "feature \"f\" scenario \"\" has no then @:0:0",
           });
  }
}

}  // namespace
