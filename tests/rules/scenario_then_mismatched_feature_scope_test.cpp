// Cases of dorv/gwt/scenario-then-mismatched-feature-scope: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/scenario_cases.h"

namespace {

using namespace rules_testing;

using ScenarioThenMismatchedFeatureScope = ScenarioShapeRules;

// Each variant allows a fixed set of then keys. A finding lists the other keys in the order
// written, a repeated key once per occurrence, and is placed at the then mapping itself.
TEST_F(ScenarioThenMismatchedFeatureScope, ThenMustFitTheVariant) {
  // Keys that are not text (1, true) and keys that come only through the merge key are not listed,
  // and an empty, non-mapping or missing then is never reported.
  const char kScenarios[] = R"(  - {name: events, when: {}, then: {events: []}}
  - {name: one-more, when: {}, then: {events: [], emits: []}}
  - {name: two-more, when: {}, then: {state: {}, result: 1}}
  - {name: twice, when: {}, then: {extra: 1, extra: 2}}
  - {name: odd-keys, when: {}, then: {1: x, true: y, <<: {a: b}, events: []}}
  - {name: pm, when: {}, then: {emits: [], setTimers: [], cancelTimers: [], state: {}, ended: true}}
  - {name: read, when: {}, then: {result: 1, readModel: 2, rejection: {}}}
  - {name: empty, when: {}, then: {}}
  - {name: not-a-mapping, when: {}, then: [events]}
  - {name: absent, when: {}}
)";
  // The needle is the start of the scenario's then mapping, made long enough to match no other
  // scenario, as with {events: []}} against {events: [], emits.
  auto carries = [](std::string_view scenario, std::string_view unexpected, std::string_view variant,
                    std::string_view expected, std::string_view needle) {
    return "feature \"f\" scenario \"" + std::string(scenario) + "\" then carries " + std::string(unexpected) +
           " but a " + std::string(variant) + " feature expects only " + std::string(expected) + " @" +
           std::string(needle);
  };
  // Aggregate and boundary features share this allowed set, so the same scenarios are reported
  // under both.
  const char kUnit[] = "[events rejection]";
  // The events-only scenario and odd-keys fit an aggregate, so neither is reported.
  Expect("dorv/gwt/scenario-then-mismatched-feature-scope", kAggregate, kScenarios,
         {
             carries("one-more", "[emits]", "aggregate", kUnit, "{events: [], emits"),
             carries("two-more", "[state result]", "aggregate", kUnit, "{state"),
             carries("twice", "[extra extra]", "aggregate", kUnit, "{extra"),
             carries("pm", "[emits setTimers cancelTimers state ended]", "aggregate", kUnit, "{emits: [], set"),
             carries("read", "[result readModel]", "aggregate", kUnit, "{result: 1, readModel"),
         });
  Expect("dorv/gwt/scenario-then-mismatched-feature-scope", kBoundary, kScenarios,
         {
             carries("one-more", "[emits]", "dynamic-consistency-boundary", kUnit, "{events: [], emits"),
             carries("two-more", "[state result]", "dynamic-consistency-boundary", kUnit, "{state"),
             carries("twice", "[extra extra]", "dynamic-consistency-boundary", kUnit, "{extra"),
             carries("pm", "[emits setTimers cancelTimers state ended]", "dynamic-consistency-boundary", kUnit,
                     "{emits: [], set"),
             carries("read", "[result readModel]", "dynamic-consistency-boundary", kUnit, "{result: 1, readModel"),
         });
  // A process manager allows state, so two-more reports only result, while events and rejection
  // are foreign to it.
  const char kReaction[] = "[emits setTimers cancelTimers state ended]";
  Expect("dorv/gwt/scenario-then-mismatched-feature-scope", kProcessManager, kScenarios,
         {
             carries("events", "[events]", "process-manager", kReaction, "{events: []}}"),
             carries("one-more", "[events]", "process-manager", kReaction, "{events: [], emits"),
             carries("two-more", "[result]", "process-manager", kReaction, "{state"),
             carries("twice", "[extra extra]", "process-manager", kReaction, "{extra"),
             carries("odd-keys", "[events]", "process-manager", kReaction, "{1: x"),
             carries("read", "[result readModel rejection]", "process-manager", kReaction, "{result: 1, readModel"),
         });
  // A read model allows result and readModel, so read reports only its rejection.
  const char kRead[] = "[result readModel]";
  Expect("dorv/gwt/scenario-then-mismatched-feature-scope", kReadModel, kScenarios,
         {
             carries("events", "[events]", "read-model", kRead, "{events: []}}"),
             carries("one-more", "[events emits]", "read-model", kRead, "{events: [], emits"),
             carries("two-more", "[state]", "read-model", kRead, "{state"),
             carries("twice", "[extra extra]", "read-model", kRead, "{extra"),
             carries("odd-keys", "[events]", "read-model", kRead, "{1: x"),
             carries("pm", "[emits setTimers cancelTimers state ended]", "read-model", kRead, "{emits: [], set"),
             carries("read", "[rejection]", "read-model", kRead, "{result: 1, readModel"),
         });
  // Without a variant no key is judged.
  Expect("dorv/gwt/scenario-then-mismatched-feature-scope", kNoVariant, kScenarios, {});
}

}  // namespace
