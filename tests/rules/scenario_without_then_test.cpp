// Cases of dorv/gwt/scenario-without-then: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/scenario_cases.h"

namespace {

using namespace rules_testing;

using ScenarioWithoutThen = ScenarioShapeRules;

TEST_F(ScenarioWithoutThen, Cases) {
  const char kScenarios[] = R"(  - &base {name: full, when: {command: c, data: {}}, then: {events: []}}
  - {name: no-when, then: {events: []}}
  - {name: no-then, when: {command: c, data: {}}}
  - {name: nulls, when: null, then: null}
  - {name: merged, <<: *base}
  - {name: 7, description: neither}
  - *base
  - just-text
)";
  for (const char* scope : {kAggregate, kNoVariant}) {
    Expect("dorv/gwt/scenario-without-then", scope, kScenarios,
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
