// The extension rules never fault, whatever shape the keys they read have, and
// find nothing in a model without stories and features.

#include <gtest/gtest.h>

#include "core_model.h"
#include "extension_fixture.h"

namespace {

using extension_testing::ExtensionRuleTest;
using extension_testing::Factory;
using extension_testing::Lines;

// Every extension rule under test, in the same order as the metadata table, so a rule added to one
// list belongs in the other.
const Factory kExtensionRules[] = {
    rules::newStoryWithoutSentencesRule,
    rules::newStorySentenceWithoutEdgesRule,
    rules::newStoryOrphanActorRule,
    rules::newStoryOrphanWorkObjectRule,
    rules::newStoryOrphanGroupRule,
    rules::newStoryUnknownGroupMembershipRule,
    rules::newStoryDuplicateActorNameRule,
    rules::newStoryDuplicateGroupNameRule,
    rules::newStoryDuplicateWorkObjectInSentenceRule,
    rules::newFeatureWithoutScenariosRule,
    rules::newScenarioWithoutWhenRule,
    rules::newScenarioWithoutThenRule,
    rules::newFeatureReferencesUnknownAggregateRule,
    rules::newFeatureReferencesUnknownDynamicConsistencyBoundaryRule,
    rules::newFeatureReferencesUnknownProcessManagerRule,
    rules::newFeatureReferencesUnknownReadModelRule,
    rules::newScenarioReferencesUnknownEventRule,
    rules::newScenarioReferencesUnknownCommandRule,
    rules::newScenarioReferencesUnknownQueryRule,
    rules::newScenarioReferencesUnknownTimerRule,
    rules::newScenarioReferencesUnknownActorRule,
    rules::newScenarioActorNotPermittedRule,
    rules::newScenarioRejectionReferencesUnknownInvariantRule,
    rules::newUncoveredInvariantRule,
    rules::newScenarioWhenMismatchedFeatureScopeRule,
    rules::newScenarioThenMismatchedFeatureScopeRule,
};

using ExtensionRobustness = ExtensionRuleTest;

// Both loads must give no findings from any rule: first the core model with no stories or
// features, then no files at all.
TEST_F(ExtensionRobustness, ModelWithoutStoriesOrFeaturesGivesNothing) {
  Load({{"core.dorv.yaml", extension_testing::CoreModel()}});
  // The identifier in the message names the rule that reported something.
  for (Factory factory : kExtensionRules) EXPECT_EQ(Check(*factory()), Lines{}) << factory()->Meta().ID;
  Load({});
  for (Factory factory : kExtensionRules) EXPECT_EQ(Check(*factory()), Lines{}) << factory()->Meta().ID;
}

TEST_F(ExtensionRobustness, OddShapesEverywhereNeverFault) {
  // Every key the rules read, at every level, given every kind of value.
  const char* values[] = {
      "null",
      "7",
      "''",
      "[]",
      "{}",
      "*anchor",
      "[null, 7, [x], {a: b}, *anchor]",
      "{name: 7, actor: [x], workObject: {a: b}, groups: *anchor, event: 1, command: [], boundedContext: null}",
      ("[{name: [x], from: 5, to: {actor: 5}, groups: [1, [x]], edges: {from: x}, workObjects: [3], "
       "sequenceNumber: x, when: 5, then: [x], rejection: {invariant: [x]}, invariant: 7}]"),
  };
  // Every listed key gets the same value in each document, so each rule meets that shape wherever
  // it reads.
  const char* keys[] = {"scope",       "sentences",    "actors", "groups",    "scenarios", "edges",
                        "workObjects", "given",        "when",   "then",      "events",    "emits",
                        "setTimers",   "cancelTimers", "timers", "invariants"};
  // The odd documents are appended to the core model, so rules that look units up still find them
  // and go on to read the odd keys.
  std::string model = extension_testing::CoreModel();
  for (const char* value : values) {
    // The anchor is declared first in each document, so the "*anchor" alias in several values
    // resolves within that document.
    std::string body = "anchor: &anchor [x]";
    for (const char* key : keys) body.append("\n").append(key).append(": ").append(value);
    model += testing_model::Doc("domain-story", "story", body, testing_model::kDomainStorytelling);
    model += testing_model::Doc("feature", "feature", body, testing_model::kGivenWhenThen);
    // An aggregate named order also receives the odd keys, reaching code that reads unit
    // declarations rather than stories or features.
    model += testing_model::Doc("aggregate", "order", body);
  }
  // One feature per scope variant and value, so each variant's own checks run over scenarios
  // mixing the odd value into given, when and then entries.
  for (const char* scope : {"{domain: d, boundedContext: b, aggregate: order}", "{domain: d, processManager: x}",
                            "{domain: d, boundedContext: b, dynamicConsistencyBoundary: quota}",
                            "{domain: d, boundedContext: b, readModel: orders}"}) {
    for (const char* value : values) {
      std::string body = std::string("anchor: &anchor [x]\nscope: ") + scope;
      body += std::string("\nscenarios: [") + value + ", {name: s, given: " + value + ", when: " + value +
              ", then: " + value + "}, {when: {command: " + value + ", actor: " + value + ", timer: " + value +
              ", query: " + value + "}, then: {events: " + value + ", emits: " + value + ", setTimers: " + value +
              ", rejection: " + value + "}}]";
      // model.size() grows with each appended document, so each of these features gets a distinct
      // name.
      model += testing_model::Doc("feature", std::string("f-") + std::to_string(model.size()), body,
                                  testing_model::kGivenWhenThen);
    }
  }
  // Everything goes into one file; some rules report findings here, which the test does not check.
  Load({{"m.dorv.yaml", model}});
  // Some rules find things in that model; none may fault on it.
  for (Factory factory : kExtensionRules) EXPECT_NO_THROW(Check(*factory())) << factory()->Meta().ID;
}

}  // namespace
