// Cases of dorv/gwt/scenario-rejection-references-unknown-invariant: where it fires and the near-misses where it stays
// quiet.

#include <gtest/gtest.h>

#include "rules/scenario_cases.h"

namespace {

using namespace rules_testing;

using ScenarioRejectionReferencesUnknownInvariant = ScenarioReferenceRules;

// The expectations show the aggregate in kAggregate declares positive-total but not within-limit,
// and the boundary in kBoundary the reverse, so each reports the other scenario.
TEST_F(ScenarioRejectionReferencesUnknownInvariant, RejectionMustNameAnInvariantOfTheUnit) {
  // Builds the message for a scenario whose rejection names an invariant the unit lacks; each
  // expected finding pairs it with the invariant's text.
  auto unknown = [](std::string_view scenario, std::string_view invariant) {
    return "feature \"f\" scenario \"" + std::string(scenario) + "\" rejection references invariant \"" +
           std::string(invariant) + "\" which the targeted unit does not declare";
  };
  // Only a and b carry a text invariant. c names a number, d has a scalar rejection and e has no
  // rejection, and no scope reports any of them.
  const char kScenarios[] =
      R"(  - {name: a, when: {command: c, data: {}}, then: {rejection: {invariant: positive-total}}}
  - {name: b, when: {command: c, data: {}}, then: {rejection: {invariant: within-limit}}}
  - {name: c, when: {command: c, data: {}}, then: {rejection: {invariant: 5}}}
  - {name: d, when: {command: c, data: {}}, then: {rejection: invariant}}
  - {name: e, when: {command: c, data: {}}, then: {events: []}}
)";
  Expect("dorv/gwt/scenario-rejection-references-unknown-invariant", kAggregate, kScenarios,
         {{unknown("b", "within-limit"), "within-limit"}});
  Expect("dorv/gwt/scenario-rejection-references-unknown-invariant", kBoundary, kScenarios,
         {{unknown("a", "positive-total"), "positive-total"}});
  // a unit without invariants declares none; a missing unit is left to the scope rules
  Expect("dorv/gwt/scenario-rejection-references-unknown-invariant",
         "{domain: d, boundedContext: b2, aggregate: stock}", kScenarios,
         {{unknown("a", "positive-total"), "positive-total"}, {unknown("b", "within-limit"), "within-limit"}});
  // A scope naming an aggregate that does not exist reports nothing.
  Expect("dorv/gwt/scenario-rejection-references-unknown-invariant", "{domain: d, boundedContext: b, aggregate: nope}",
         kScenarios, {});
  // A read-model scope reports nothing for the same scenarios.
  Expect("dorv/gwt/scenario-rejection-references-unknown-invariant", kReadModel, kScenarios, {});
}

}  // namespace
