// The rules of this suite never fault, whatever shape the keys they read have.

#include <gtest/gtest.h>

#include "rule_fixture.h"

namespace {

using rules_testing::Doc;
using rules_testing::RuleTest;

// The empty finding list the empty model must yield.
const rules_testing::Lines kNone;

// Builds a fresh instance of every rule the completeness and naming tests cover, so each loop
// below works with its own instances.
std::vector<std::unique_ptr<rules::Rule>> suiteRules() {
  std::vector<std::unique_ptr<rules::Rule>> list;
  for (auto factory : {
           rules::newEventNameWithAggregatePrefixRule,
           rules::newDuplicateTranslationLanguageRule,
           rules::newTranslationIntoOwnLanguageRule,
           rules::newAmbiguousNameRule,
           rules::newProcessManagerWithoutEventReactionsRule,
           rules::newSubdomainWithoutBoundedContextRule,
           rules::newReadModelWithoutProjectionsRule,
           rules::newAggregateWithoutIdentifiedByRule,
           rules::newAggregateWithoutStateRule,
           rules::newDynamicConsistencyBoundaryWithoutIdentifiedByRule,
           rules::newDynamicConsistencyBoundaryWithoutConsultsRule,
           rules::newCommandWithoutDataRule,
           rules::newCommandWithoutPublishesRule,
           rules::newEventWithoutDataRule,
           rules::newEventHandlerWithoutHandlesRule,
           rules::newEventHandlerWithoutSideEffectsRule,
           rules::newPolicyWithoutHandlesRule,
           rules::newPolicyWithoutEmitsRule,
           rules::newProcessManagerWithoutStartsWhenRule,
           rules::newProcessManagerWithoutEndsWhenRule,
           rules::newDomainServiceWithoutFunctionsRule,
           rules::newQueryWithoutResultRule,
           rules::newQueryWithoutReadModelRule,
           rules::newReadModelWithoutSchemaRule,
           rules::newValueObjectWithoutSchemaRule,
           rules::newEntityWithoutIdentifiedByRule,
           rules::newEntityWithoutSchemaRule,
           rules::newActorWithoutTypeRule,
           rules::newExternalSystemWithoutDirectionRule,
           rules::newConsumerAtLeastOnceWithoutIdempotencyRule,
           rules::newHumanActorWithBackedByRule,
       })
    list.push_back(factory());
  return list;
}

// Builds one model in which every key these rules read carries the same odd value, for each of the
// 16 kinds and each of the 9 values. That includes scope, so no document has a well-formed scope.
TEST_F(RuleTest, OddShapesEverywhereNeverFault) {
  const char* kinds[] = {"subdomain",       "bounded-context", "aggregate",     "dynamic-consistency-boundary",
                         "command",         "event",           "event-handler", "policy",
                         "process-manager", "read-model",      "query",         "entity",
                         "value-object",    "domain-service",  "actor",         "external-system"};
  const char* keys[] = {"scope",
                        "boundedContexts",
                        "language",
                        "ubiquitousLanguage",
                        "identifiedBy",
                        "state",
                        "consults",
                        "data",
                        "publishes",
                        "handles",
                        "sideEffects",
                        "emits",
                        "deliveryGuarantee",
                        "idempotency",
                        "startsWhen",
                        "endsWhen",
                        "reactions",
                        "projections",
                        "schema",
                        "result",
                        "readModel",
                        "functions",
                        "type",
                        "backedBy",
                        "direction"};
  // Values of the wrong type for what the rules expect: null, a number, an empty string, empty
  // containers, an alias, and mixed lists. The last two nest the sub-keys the rules dig into
  // (aggregate, domain, when, event, timer, term, translations, language) with wrong-typed values.
  const char* values[] = {
      "null",
      "7",
      "''",
      "[]",
      "{}",
      "*anchor",
      "[null, 7, [x], {a: b}]",
      "{aggregate: [x], domain: {a: b}, boundedContext: *anchor, event: 1, when: [], translations: {language: 1}}",
      "[{when: 5}, {when: {timer: t}}, {term: [x], translations: [1, {language: [x]}, {language: *anchor}]}]",
  };
  std::string model;
  for (const char* kind : kinds) {
    for (const char* value : values) {
      // Each document defines anchor before any other key, so the *anchor values alias a list
      // defined earlier in the same document.
      std::string body = "anchor: &anchor [x]";
      for (const char* key : keys) body.append("\n").append(key).append(": ").append(value);
      model += Doc(kind, "thing", body);
      // Two names per kind and value, and "thing" repeats across the nine values, so name-matching
      // rules such as the ambiguous-name rule meet many same-named elements.
      model += Doc(kind, "thing-2", body);
    }
  }
  // The model is resolved once and then checked by every rule through Check, instead of being
  // parsed again per rule by Run.
  Load({{"m.dorv.yaml", model}});
  // Some of these rules find things in that model; none may fault on it.
  for (const auto& rule : suiteRules()) EXPECT_NO_THROW(Check(*rule)) << rule->Meta().ID;

  // An empty model: with nothing to walk, every rule must report nothing.
  Load({});
  for (const auto& rule : suiteRules()) EXPECT_EQ(Check(*rule), kNone) << rule->Meta().ID;
}

}  // namespace
