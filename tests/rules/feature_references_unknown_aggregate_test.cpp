// Cases of dorv/gwt/feature-references-unknown-aggregate: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/feature_cases.h"

namespace {

using namespace rules_testing;

using FeatureReferencesUnknownAggregate = FeatureRules;

// Shares the scope table with the other three scope rules; only rows whose firing index is 0
// expect a finding here.
TEST_F(FeatureReferencesUnknownAggregate, ScopeMustNameADeclaredUnit) {
  ExpectScopeCases("dorv/gwt/feature-references-unknown-aggregate");
}

TEST_F(FeatureReferencesUnknownAggregate, ScopeRulesWalkFeaturesByName) {
  const std::string scope = "scope: {domain: d, boundedContext: b, aggregate: nope}\n";
  LoadFeatures(Feature("zeta", scope + kOneScenario) + "---\n" + Feature("alpha", scope + kOneScenario));
  EXPECT_EQ(
      Check(*RuleByID("dorv/gwt/feature-references-unknown-aggregate")),
      (Lines{"feature \"alpha\" scope references aggregate \"nope\" in bounded-context \"b\" which is not "
             "declared in the model @f.dorv.yaml:10:50",
             "feature \"zeta\" scope references aggregate \"nope\" in bounded-context \"b\" which is not declared "
             "in the model @f.dorv.yaml:4:50"}));
}

}  // namespace
