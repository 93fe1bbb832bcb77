// The scenario shape rules: every scenario has a when and a then, and both fit
// the feature's variant.

#include <gtest/gtest.h>

#include "core_model.h"
#include "extension_fixture.h"

namespace {

using extension_testing::ExtensionRuleTest;
using extension_testing::Factory;
using extension_testing::Feature;
using extension_testing::Lines;
using extension_testing::Locate;

class ScenarioShapeRules : public ExtensionRuleTest {
 protected:
  // Runs the rule over one feature "f" with the scope and the scenario lines.
  // In `want`, "@<needle>" at the end of a line stands for the location of the
  // first occurrence of the needle in the document.
  void Expect(Factory rule, std::string_view scope, std::string_view scenarios, const Lines& want) {
    // The scope goes inline after "scope: " and the scenarios are pasted under "scenarios:"
    // unchanged, so callers must pass list items that are already indented, such as "  - {...}".
    std::string feature = Feature("f", "scope: " + std::string(scope) + "\nscenarios:\n" + std::string(scenarios));
    Load({{"f.dorv.yaml", feature}});
    Lines expected;
    for (const std::string& line : want) {
      // The needle is split off at the last " @", so the text of a finding may contain " @"
      // earlier. Each entry of `want` is expected to end in " @" plus a needle.
      size_t at = line.rfind(" @");
      std::string needle = line.substr(at + 2);
      // ":0:0" is passed through unchanged as the zero location. Any other needle is resolved with
      // Locate. For example "@no-when" becomes the position of the first "no-when" in the
      // generated feature text.
      expected.push_back(line.substr(0, at + 2) + (needle == ":0:0" ? needle : Locate("f.dorv.yaml", feature, needle)));
    }
    // The generated feature is streamed into the failure message, so a mismatch shows the exact
    // YAML the rule saw.
    EXPECT_EQ(Check(*rule()), expected) << feature;
  }
};

// Each scope names its variant by which unit key it holds, and the expected message spells it out,
// e.g. aggregate gives "aggregate".
const char kAggregate[] = "{domain: d, boundedContext: b, aggregate: order}";
// The dynamicConsistencyBoundary key is reported as the variant "dynamic-consistency-boundary".
const char kBoundary[] = "{domain: d, boundedContext: b, dynamicConsistencyBoundary: quota}";
// This scope has no boundedContext; the process-manager variant is chosen by the processManager
// key alone.
const char kProcessManager[] = "{domain: d, processManager: fulfilment}";
const char kReadModel[] = "{domain: d, boundedContext: b, readModel: orders}";
// With no unit key there is no variant, so both mismatch rules expect nothing for this scope. The
// when and then absence rules still report.
const char kNoVariant[] = "{domain: d, boundedContext: b}";

TEST_F(ScenarioShapeRules, ScenarioWithoutWhenOrThen) {
  // The first item is anchored as &base so that later items can reuse it through the merge key and
  // a bare alias. "nulls" shows that a key holding null still counts as present, because it yields
  // no finding.
  const char kScenarios[] = R"(  - &base {name: full, when: {command: c, data: {}}, then: {events: []}}
  - {name: no-when, then: {events: []}}
  - {name: no-then, when: {command: c, data: {}}}
  - {name: nulls, when: null, then: null}
  - {name: merged, <<: *base}
  - {name: 7, description: neither}
  - *base
  - just-text
)";
  // The same expectations hold for a variant scope and a variantless one, which shows that the
  // absence rules ignore the feature's variant.
  for (const char* scope : {kAggregate, kNoVariant}) {
    // "full" and "nulls" give no finding. The name 7 is not text, so it prints as "" but is still
    // located at its own node. The alias and the plain scalar have no node to point to and fall
    // back to ":0:0".
    Expect(rules::newScenarioWithoutWhenRule, scope, kScenarios,
           {
               "feature \"f\" scenario \"no-when\" has no when @no-when",
               // keys that come only through a merge key are not seen
               "feature \"f\" scenario \"merged\" has no when @merged",
               "feature \"f\" scenario \"\" has no when @7",
               // an alias and a scalar have no keys at all, and no name
               "feature \"f\" scenario \"\" has no when @:0:0",
               "feature \"f\" scenario \"\" has no when @:0:0",
           });
    // The then rule mirrors the when rule item for item. "no-when" is absent here because it has a
    // then, and "no-then" takes its place.
    Expect(rules::newScenarioWithoutThenRule, scope, kScenarios,
           {
               "feature \"f\" scenario \"no-then\" has no then @no-then",
               "feature \"f\" scenario \"merged\" has no then @merged",
               "feature \"f\" scenario \"\" has no then @7",
               "feature \"f\" scenario \"\" has no then @:0:0",
               "feature \"f\" scenario \"\" has no then @:0:0",
           });
  }
}

TEST_F(ScenarioShapeRules, WhenMustFitTheVariant) {
  // "by-both" lists command before event, so only command is judged. "by-nothing", "not-a-mapping"
  // and "absent" carry no known selector and never show up under any variant.
  const char kScenarios[] = R"(  - {name: by-command, when: {command: c, data: {}}, then: {}}
  - {name: by-event, when: {event: e, boundedContext: b, data: {}}, then: {}}
  - {name: by-both, when: {command: c, event: e}, then: {}}
  - {name: by-timer, when: {timer: t}, then: {}}
  - {name: by-query, when: {query: q, parameters: {}}, then: {}}
  - {name: by-nothing, when: {parameters: {}}, then: {}}
  - {name: not-a-mapping, when: [command], then: {}}
  - {name: absent, then: {}}
)";
  // The lambda builds one expected mismatch message. The needle picks the when mapping of that
  // scenario by its first characters, e.g. "{event: e" first occurs inside by-event's when.
  auto uses = [](std::string_view scenario, std::string_view selector, std::string_view variant,
                 std::string_view expected, std::string_view needle) {
    return "feature \"f\" scenario \"" + std::string(scenario) + "\" when uses \"" + std::string(selector) +
           "\" but a " + std::string(variant) + " feature expects " + std::string(expected) + " @" +
           std::string(needle);
  };
  // An aggregate accepts only command. by-command and by-both pass, and the event, timer and query
  // selectors are each reported.
  Expect(rules::newScenarioWhenMismatchedFeatureScopeRule, kAggregate, kScenarios,
         {
             uses("by-event", "event", "aggregate", "command", "{event: e"),
             uses("by-timer", "timer", "aggregate", "command", "{timer"),
             uses("by-query", "query", "aggregate", "command", "{query"),
         });
  // The boundary variant is judged exactly like an aggregate; only the variant name in the message
  // differs.
  Expect(rules::newScenarioWhenMismatchedFeatureScopeRule, kBoundary, kScenarios,
         {
             uses("by-event", "event", "dynamic-consistency-boundary", "command", "{event: e"),
             uses("by-timer", "timer", "dynamic-consistency-boundary", "command", "{timer"),
             uses("by-query", "query", "dynamic-consistency-boundary", "command", "{query"),
         });
  // only the first selector in the fixed order is judged
  Expect(rules::newScenarioWhenMismatchedFeatureScopeRule, kProcessManager, kScenarios,
         {
             uses("by-command", "command", "process-manager", "event or timer", "{command: c, data"),
             uses("by-both", "command", "process-manager", "event or timer", "{command: c, event"),
             uses("by-query", "query", "process-manager", "event or timer", "{query"),
         });
  // A read model accepts only query. by-both is reported for command, its first selector, not for
  // event.
  Expect(rules::newScenarioWhenMismatchedFeatureScopeRule, kReadModel, kScenarios,
         {
             uses("by-command", "command", "read-model", "query", "{command: c, data"),
             uses("by-event", "event", "read-model", "query", "{event: e"),
             uses("by-both", "command", "read-model", "query", "{command: c, event"),
             uses("by-timer", "timer", "read-model", "query", "{timer"),
         });
  Expect(rules::newScenarioWhenMismatchedFeatureScopeRule, kNoVariant, kScenarios, {});
}

TEST_F(ScenarioShapeRules, ThenMustFitTheVariant) {
  // "twice" repeats the key extra on purpose, and "odd-keys" mixes an integer key, a boolean key
  // and a merge key with one text key. Both test how keys are gathered.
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
  // The unexpected keys appear in the message as a bracketed, space-separated list in the order
  // they are written in the then mapping.
  auto carries = [](std::string_view scenario, std::string_view unexpected, std::string_view variant,
                    std::string_view expected, std::string_view needle) {
    return "feature \"f\" scenario \"" + std::string(scenario) + "\" then carries " + std::string(unexpected) +
           " but a " + std::string(variant) + " feature expects only " + std::string(expected) + " @" +
           std::string(needle);
  };
  // The allowed keys for aggregate and boundary features are events and rejection. An empty then,
  // a then that is not a mapping and a missing then all pass under every variant.
  const char kUnit[] = "[events rejection]";
  // "twice" lists extra twice, so repeats are kept. "odd-keys" gives nothing: the keys 1, true and
  // the merge key are not text and are skipped, and the remaining events is allowed.
  Expect(rules::newScenarioThenMismatchedFeatureScopeRule, kAggregate, kScenarios,
         {
             carries("one-more", "[emits]", "aggregate", kUnit, "{events: [], emits"),
             carries("two-more", "[state result]", "aggregate", kUnit, "{state"),
             carries("twice", "[extra extra]", "aggregate", kUnit, "{extra"),
             carries("pm", "[emits setTimers cancelTimers state ended]", "aggregate", kUnit, "{emits: [], set"),
             carries("read", "[result readModel]", "aggregate", kUnit, "{result: 1, readModel"),
         });
  // The boundary variant allows the same keys as an aggregate, so the findings match the
  // aggregate's one for one.
  Expect(rules::newScenarioThenMismatchedFeatureScopeRule, kBoundary, kScenarios,
         {
             carries("one-more", "[emits]", "dynamic-consistency-boundary", kUnit, "{events: [], emits"),
             carries("two-more", "[state result]", "dynamic-consistency-boundary", kUnit, "{state"),
             carries("twice", "[extra extra]", "dynamic-consistency-boundary", kUnit, "{extra"),
             carries("pm", "[emits setTimers cancelTimers state ended]", "dynamic-consistency-boundary", kUnit,
                     "{emits: [], set"),
             carries("read", "[result readModel]", "dynamic-consistency-boundary", kUnit, "{result: 1, readModel"),
         });
  // A process manager allows emits, setTimers, cancelTimers, state and ended. So "two-more"
  // reports only result, and "read" also reports rejection, which this variant does not allow.
  const char kReaction[] = "[emits setTimers cancelTimers state ended]";
  Expect(rules::newScenarioThenMismatchedFeatureScopeRule, kProcessManager, kScenarios,
         {
             carries("events", "[events]", "process-manager", kReaction, "{events: []}}"),
             carries("one-more", "[events]", "process-manager", kReaction, "{events: [], emits"),
             carries("two-more", "[result]", "process-manager", kReaction, "{state"),
             carries("twice", "[extra extra]", "process-manager", kReaction, "{extra"),
             carries("odd-keys", "[events]", "process-manager", kReaction, "{1: x"),
             carries("read", "[result readModel rejection]", "process-manager", kReaction, "{result: 1, readModel"),
         });
  // A read model allows only result and readModel. "two-more" keeps just state, and "read" keeps
  // just rejection.
  const char kRead[] = "[result readModel]";
  Expect(rules::newScenarioThenMismatchedFeatureScopeRule, kReadModel, kScenarios,
         {
             carries("events", "[events]", "read-model", kRead, "{events: []}}"),
             carries("one-more", "[events emits]", "read-model", kRead, "{events: [], emits"),
             carries("two-more", "[state]", "read-model", kRead, "{state"),
             carries("twice", "[extra extra]", "read-model", kRead, "{extra"),
             carries("odd-keys", "[events]", "read-model", kRead, "{1: x"),
             carries("pm", "[emits setTimers cancelTimers state ended]", "read-model", kRead, "{emits: [], set"),
             carries("read", "[rejection]", "read-model", kRead, "{result: 1, readModel"),
         });
  // Every scenario passes when the feature has no variant, even those that would clash with every
  // variant above.
  Expect(rules::newScenarioThenMismatchedFeatureScopeRule, kNoVariant, kScenarios, {});
}

}  // namespace
