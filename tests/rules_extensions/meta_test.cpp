// The extension rules describe themselves: identifier, severity, extension, a
// link into the extension's own rule list, and documentation prose.

#include <gtest/gtest.h>

#include <string>

#include "extension_fixture.h"

namespace {

using extension_testing::Factory;

// Expected metadata of one rule, compared with what the rule made by `factory` reports.
struct MetaCase {
  Factory factory;
  const char* id;
  diag::Severity severity;
  const char* extension;
};

// Short aliases that keep each table row to one or two lines.
constexpr diag::Severity kError = diag::SeverityError;
constexpr diag::Severity kWarning = diag::SeverityWarning;
constexpr const char* kStories = rules::kDomainStorytelling;
constexpr const char* kFeatures = rules::kGivenWhenThen;

// Lists the same factories, in the same order, as kExtensionRules in the robustness test, so a new
// extension rule belongs in both. The story-without-sentences entry must stay first, since the
// link test pins its complete documentation address.
const MetaCase kMetas[] = {
    {rules::newStoryWithoutSentencesRule, "dorv/structure/story-without-sentences", kWarning, kStories},
    {rules::newStorySentenceWithoutEdgesRule, "dorv/structure/story-sentence-without-edges", kWarning, kStories},
    {rules::newStoryOrphanActorRule, "dorv/modeling/story-orphan-actor", kWarning, kStories},
    {rules::newStoryOrphanWorkObjectRule, "dorv/modeling/story-orphan-work-object", kWarning, kStories},
    {rules::newStoryOrphanGroupRule, "dorv/modeling/story-orphan-group", kWarning, kStories},
    {rules::newStoryUnknownGroupMembershipRule, "dorv/structure/story-unknown-group-membership", kError, kStories},
    {rules::newStoryDuplicateActorNameRule, "dorv/structure/story-duplicate-actor-name", kError, kStories},
    {rules::newStoryDuplicateGroupNameRule, "dorv/structure/story-duplicate-group-name", kError, kStories},
    {rules::newStoryDuplicateWorkObjectInSentenceRule, "dorv/structure/story-duplicate-work-object-in-sentence", kError,
     kStories},
    {rules::newFeatureWithoutScenariosRule, "dorv/gwt/feature-without-scenarios", kWarning, kFeatures},
    {rules::newScenarioWithoutWhenRule, "dorv/gwt/scenario-without-when", kWarning, kFeatures},
    {rules::newScenarioWithoutThenRule, "dorv/gwt/scenario-without-then", kWarning, kFeatures},
    {rules::newFeatureReferencesUnknownAggregateRule, "dorv/gwt/feature-references-unknown-aggregate", kError,
     kFeatures},
    {rules::newFeatureReferencesUnknownDynamicConsistencyBoundaryRule,
     "dorv/gwt/feature-references-unknown-dynamic-consistency-boundary", kError, kFeatures},
    {rules::newFeatureReferencesUnknownProcessManagerRule, "dorv/gwt/feature-references-unknown-process-manager",
     kError, kFeatures},
    {rules::newFeatureReferencesUnknownReadModelRule, "dorv/gwt/feature-references-unknown-read-model", kError,
     kFeatures},
    {rules::newScenarioReferencesUnknownEventRule, "dorv/gwt/scenario-references-unknown-event", kError, kFeatures},
    {rules::newScenarioReferencesUnknownCommandRule, "dorv/gwt/scenario-references-unknown-command", kError, kFeatures},
    {rules::newScenarioReferencesUnknownQueryRule, "dorv/gwt/scenario-references-unknown-query", kError, kFeatures},
    {rules::newScenarioReferencesUnknownTimerRule, "dorv/gwt/scenario-references-unknown-timer", kError, kFeatures},
    {rules::newScenarioReferencesUnknownActorRule, "dorv/gwt/scenario-references-unknown-actor", kError, kFeatures},
    {rules::newScenarioActorNotPermittedRule, "dorv/gwt/scenario-actor-not-permitted", kError, kFeatures},
    {rules::newScenarioRejectionReferencesUnknownInvariantRule,
     "dorv/gwt/scenario-rejection-references-unknown-invariant", kError, kFeatures},
    {rules::newUncoveredInvariantRule, "dorv/gwt/uncovered-invariant", kWarning, kFeatures},
    {rules::newScenarioWhenMismatchedFeatureScopeRule, "dorv/gwt/scenario-when-mismatched-feature-scope", kWarning,
     kFeatures},
    {rules::newScenarioThenMismatchedFeatureScopeRule, "dorv/gwt/scenario-then-mismatched-feature-scope", kWarning,
     kFeatures},
};

// The documentation anchor joins Category() and Name() with a hyphen. For the first entry these
// give "structure" and "story-without-sentences", the last two parts of its identifier.
TEST(ExtensionRuleMeta, IdentifierSeverityExtensionAndLink) {
  for (const MetaCase& c : kMetas) {
    // A fresh rule is made for each case, and only its Meta is read.
    rules::Meta meta = c.factory()->Meta();
    EXPECT_EQ(meta.ID, c.id);
    EXPECT_EQ(meta.Severity, c.severity) << c.id;
    EXPECT_EQ(meta.Extension, c.extension) << c.id;
    EXPECT_EQ(meta.DocumentationURL(), std::string("https://dorv.dev/extensions/") + c.extension +
                                           "/reference/linter-rules/#" + std::string(meta.Category()) + "-" +
                                           std::string(meta.Name()))
        << c.id;
  }
  // Both sides of the loop's check are built from Category() and Name(). Only this literal value
  // catches a change in how the identifier is split into them.
  EXPECT_EQ(
      kMetas[0].factory()->Meta().DocumentationURL(),
      "https://dorv.dev/extensions/domain-storytelling/reference/linter-rules/#structure-story-without-sentences");
}

// A description passes only if it is over 200 characters long, contains no "Not documented"
// placeholder, and ends with a period.
TEST(ExtensionRuleMeta, EveryRuleIsDocumented) {
  for (const MetaCase& c : kMetas) {
    std::string description = c.factory()->Meta().Description;
    EXPECT_GT(description.size(), 200u) << c.id;
    EXPECT_EQ(description.find("Not documented"), std::string::npos) << c.id;
    EXPECT_EQ(description.back(), '.') << c.id;
  }
}

}  // namespace
