// Cases of dorv/gwt/feature-without-scenarios: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include <utility>

#include "rules/feature_cases.h"

namespace {

using namespace rules_testing;

using FeatureWithoutScenarios = FeatureRules;

TEST_F(FeatureWithoutScenarios, Cases) {
  struct Case {
    const char* Rest;
    bool Fires;
  };
  const Case cases[] = {
      {"scope: {domain: d, boundedContext: b, aggregate: order}\n", true},
      {"scope: {domain: d, boundedContext: b, aggregate: order}\nscenarios: []\n", true},
      {"scope: {domain: d, boundedContext: b, aggregate: order}\nscenarios: {name: s}\n", true},
      {"scenarios: null\n", true},  // whatever the variant, the empty one included
      {"scope: {domain: d, boundedContext: b, aggregate: order}\nscenarios: [oddly-shaped]\n", false},
      {kOneScenario, false},
  };
  for (const Case& c : cases) {
    LoadFeatures(Feature("f", c.Rest));
    Lines want;
    if (c.Fires) want.push_back("feature \"f\" has no scenarios @f.dorv.yaml:3:7");
    EXPECT_EQ(Check(*RuleByID("dorv/gwt/feature-without-scenarios")), want) << c.Rest;
  }

  // Without a name, at the zero location (the resolver keys no such feature).
  Load({{"f.dorv.yaml", std::string(kFeatureHeader) + "scope: {domain: d}\n"}});
  model::ModelMaps maps = resolution_.Model.Maps();
  maps.Extensions.GivenWhenThen.Features["d///"] = model::FeatureView(files_[0].Documents()[0]);
  resolution_.Model = model::Model(std::move(maps));
  EXPECT_EQ(Check(*RuleByID("dorv/gwt/feature-without-scenarios")), (Lines{"feature \"\" has no scenarios @:0:0"}));
}

}  // namespace
