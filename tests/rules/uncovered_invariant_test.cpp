// Cases of dorv/gwt/uncovered-invariant: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/feature_cases.h"

namespace {

using namespace rules_testing;

using UncoveredInvariant = FeatureRules;

// Rejections are pooled per unit across the features scoped to it, and a unit is only judged once
// some feature targets it. Aggregate and boundary units of one name are kept apart.
TEST_F(UncoveredInvariant, Cases) {
  const std::string positiveTotal =
      "invariant \"positive-total\" of aggregate \"order\" is not covered by any scenario "
      "@core.dorv.yaml:11:11";
  const std::string hasLines =
      "invariant \"has-lines\" of aggregate \"order\" is not covered by any scenario "
      "@core.dorv.yaml:12:11";
  const std::string quotaAggregate =
      "invariant \"within-limit\" of aggregate \"quota\" is not covered by any scenario @core.dorv.yaml:25:21";
  const std::string quotaBoundary =
      "invariant \"within-limit\" of dynamic-consistency-boundary \"quota\" is not "
      "covered by any scenario @core.dorv.yaml:31:21";
  struct Case {
    const char* What;
    std::string Features;
    Lines Want;
  };
  // An empty entry in a rejection list gives a scenario without a rejection, so the feature exists
  // yet covers nothing. 'positive total' has a space and matches no declared invariant.
  const Case cases[] = {
      {"no feature exempts every unit", "", {}},
      {"a feature without rejections leaves every invariant uncovered",
       UnitFeature("f", "aggregate", "order", {""}),
       {positiveTotal, hasLines}},
      {"one rejection covers one invariant",
       UnitFeature("f", "aggregate", "order", {"", "has-lines"}),
       {positiveTotal}},
      {"two features pool their rejections",
       UnitFeature("f", "aggregate", "order", {"has-lines"}) + "---\n" +
           UnitFeature("g", "aggregate", "order", {"positive-total"}),
       {}},
      {"a rejection of an undeclared invariant covers nothing",
       UnitFeature("f", "aggregate", "order", {"'positive total'"}),
       {positiveTotal, hasLines}},
      {"an aggregate and a boundary of one name are separate units",
       UnitFeature("f", "aggregate", "quota", {"within-limit"}) + "---\n" +
           UnitFeature("g", "dynamicConsistencyBoundary", "quota", {""}),
       {quotaBoundary}},
      {"a boundary feature covers its own boundary",
       UnitFeature("f", "aggregate", "quota", {""}) + "---\n" +
           UnitFeature("g", "dynamicConsistencyBoundary", "quota", {"within-limit"}),
       {quotaAggregate}},
      {"a feature of a missing unit reports nothing here", UnitFeature("f", "aggregate", "nope", {""}), {}},
      {"a rejection in a feature of the same name in another bounded context covers nothing",
       UnitFeature("f", "aggregate", "order", {""}) + "---\n" +
           Feature("g",
                   "scope: {domain: d, boundedContext: b2, aggregate: order}\nscenarios:\n" + Rejecting("has-lines")),
       {positiveTotal, hasLines}},
      {"a rejection in a read-model feature covers nothing",
       UnitFeature("f", "aggregate", "order", {""}) + "---\n" +
           Feature("g",
                   "scope: {domain: d, boundedContext: b, readModel: orders}\nscenarios:\n" + Rejecting("has-lines")),
       {positiveTotal, hasLines}},
  };
  // A rejection only counts in a feature scoped to that exact unit; the same aggregate name in
  // bounded context b2, or a read model, covers nothing.
  for (const Case& c : cases) {
    // Each case loads its own features, so cases do not share rejections.
    LoadFeatures(c.Features);
    EXPECT_EQ(Check(*RuleByID("dorv/gwt/uncovered-invariant")), c.Want) << c.What;
  }
}

}  // namespace
