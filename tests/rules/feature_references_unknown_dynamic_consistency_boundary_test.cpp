// Cases of dorv/gwt/feature-references-unknown-dynamic-consistency-boundary: where it fires and the near-misses where
// it stays quiet.

#include <gtest/gtest.h>

#include "rules/feature_cases.h"

namespace {

using namespace rules_testing;

using FeatureReferencesUnknownDynamicConsistencyBoundary = FeatureRules;

TEST_F(FeatureReferencesUnknownDynamicConsistencyBoundary, ScopeMustNameADeclaredUnit) {
  ExpectScopeCases("dorv/gwt/feature-references-unknown-dynamic-consistency-boundary");
}

}  // namespace
