// Cases of dorv/gwt/feature-references-unknown-read-model: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/feature_cases.h"

namespace {

using namespace rules_testing;

using FeatureReferencesUnknownReadModel = FeatureRules;

TEST_F(FeatureReferencesUnknownReadModel, ScopeMustNameADeclaredUnit) {
  ExpectScopeCases("dorv/gwt/feature-references-unknown-read-model");
}

}  // namespace
