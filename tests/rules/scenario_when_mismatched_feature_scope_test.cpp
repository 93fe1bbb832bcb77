// Cases of dorv/gwt/scenario-when-mismatched-feature-scope: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/scenario_cases.h"

namespace {

using namespace rules_testing;

using ScenarioWhenMismatchedFeatureScope = ScenarioShapeRules;

// Only the first selector present, in the order command, event, timer, query, is judged against
// the variant. A when without any of them, a non-mapping when and a missing when are never
// reported.
TEST_F(ScenarioWhenMismatchedFeatureScope, WhenMustFitTheVariant) {
  const char kScenarios[] = R"(  - {name: by-command, when: {command: c, data: {}}, then: {}}
  - {name: by-event, when: {event: e, boundedContext: b, data: {}}, then: {}}
  - {name: by-both, when: {command: c, event: e}, then: {}}
  - {name: by-timer, when: {timer: t}, then: {}}
  - {name: by-query, when: {query: q, parameters: {}}, then: {}}
  - {name: by-nothing, when: {parameters: {}}, then: {}}
  - {name: not-a-mapping, when: [command], then: {}}
  - {name: absent, then: {}}
)";
  // The needle is the start of the scenario's when mapping, lengthened where two scenarios begin
  // alike, as with by-command and by-both.
  auto uses = [](std::string_view scenario, std::string_view selector, std::string_view variant,
                 std::string_view expected, std::string_view needle) {
    return "feature \"f\" scenario \"" + std::string(scenario) + "\" when uses \"" + std::string(selector) +
           "\" but a " + std::string(variant) + " feature expects " + std::string(expected) + " @" +
           std::string(needle);
  };
  // An aggregate expects command, so by-both passes here even though it also carries an event.
  Expect("dorv/gwt/scenario-when-mismatched-feature-scope", kAggregate, kScenarios,
         {
             uses("by-event", "event", "aggregate", "command", "{event: e"),
             uses("by-timer", "timer", "aggregate", "command", "{timer"),
             uses("by-query", "query", "aggregate", "command", "{query"),
         });
  // A boundary expects the same selector as an aggregate and reports the same scenarios.
  Expect("dorv/gwt/scenario-when-mismatched-feature-scope", kBoundary, kScenarios,
         {
             uses("by-event", "event", "dynamic-consistency-boundary", "command", "{event: e"),
             uses("by-timer", "timer", "dynamic-consistency-boundary", "command", "{timer"),
             uses("by-query", "query", "dynamic-consistency-boundary", "command", "{query"),
         });
  // only the first selector in the fixed order is judged
  Expect("dorv/gwt/scenario-when-mismatched-feature-scope", kProcessManager, kScenarios,
         {
             uses("by-command", "command", "process-manager", "event or timer", "{command: c, data"),
             uses("by-both", "command", "process-manager", "event or timer", "{command: c, event"),
             uses("by-query", "query", "process-manager", "event or timer", "{query"),
         });
  // A read model expects query; by-nothing has only parameters and passes.
  Expect("dorv/gwt/scenario-when-mismatched-feature-scope", kReadModel, kScenarios,
         {
             uses("by-command", "command", "read-model", "query", "{command: c, data"),
             uses("by-event", "event", "read-model", "query", "{event: e"),
             uses("by-both", "command", "read-model", "query", "{command: c, event"),
             uses("by-timer", "timer", "read-model", "query", "{timer"),
         });
  // Without a variant no selector is judged.
  Expect("dorv/gwt/scenario-when-mismatched-feature-scope", kNoVariant, kScenarios, {});
}

}  // namespace
