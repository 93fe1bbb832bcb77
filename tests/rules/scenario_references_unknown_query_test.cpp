// Cases of dorv/gwt/scenario-references-unknown-query: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/scenario_cases.h"

namespace {

using namespace rules_testing;

using ScenarioReferencesUnknownQuery = ScenarioReferenceRules;

// With a read-model scope, list-orders resolves and nope is reported. A numeric query and a
// missing one are skipped.
TEST_F(ScenarioReferencesUnknownQuery, QueryOfAReadModelFeature) {
  const char kScenarios[] = R"(  - {name: a, when: {query: list-orders, parameters: {}}, then: {result: []}}
  - {name: b, when: {query: nope, parameters: {}}, then: {result: []}}
  - {name: c, when: {query: 5, parameters: {}}, then: {result: []}}
  - {name: d, when: {parameters: {}}, then: {result: []}}
)";
  // Moving the scope to bounded context b2 makes list-orders unknown too. This shows that the
  // query is looked up only in the feature's own bounded context.
  Expect("dorv/gwt/scenario-references-unknown-query", kReadModel, kScenarios,
         {{"feature \"f\" scenario \"b\" when references query \"nope\" which is not declared in the model", "nope"}});
  // the query is looked up in the feature's bounded context
  Expect("dorv/gwt/scenario-references-unknown-query", "{domain: d, boundedContext: b2, readModel: orders}", kScenarios,
         {{"feature \"f\" scenario \"a\" when references query \"list-orders\" which is not declared in the model",
           "list-orders"},
          {"feature \"f\" scenario \"b\" when references query \"nope\" which is not declared in the model", "nope"}});
  // An aggregate feature is not checked for queries at all.
  Expect("dorv/gwt/scenario-references-unknown-query", kAggregate, kScenarios, {});
}

}  // namespace
