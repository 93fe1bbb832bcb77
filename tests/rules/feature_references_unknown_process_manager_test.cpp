// Cases of dorv/gwt/feature-references-unknown-process-manager: where it fires and the near-misses where it stays
// quiet.

#include <gtest/gtest.h>

#include "rules/feature_cases.h"

namespace {

using namespace rules_testing;

using FeatureReferencesUnknownProcessManager = FeatureRules;

TEST_F(FeatureReferencesUnknownProcessManager, ScopeMustNameADeclaredUnit) {
  ExpectScopeCases("dorv/gwt/feature-references-unknown-process-manager");
}

}  // namespace
