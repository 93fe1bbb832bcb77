// Cases of dorv/modeling/cross-bounded-context-reference-without-mapping: where it fires and the near-misses where it
// stays quiet.

#include <gtest/gtest.h>

#include "rules/context_mapping_cases.h"

namespace {

using namespace rules_testing;

using CrossBoundedContextReferenceWithoutMapping = CaseTest;

// Each entry gives a label, the model files and the findings expected, in order. Every pair among
// the contexts a consumer touches is checked. In the third case, a read model in a projecting b
// and c spans a-b, a-c and b-c. Only a-b is mapped, so two crossings remain.
TEST_F(CrossBoundedContextReferenceWithoutMapping, Cases) {
  auto rule = RuleByID("dorv/modeling/cross-bounded-context-reference-without-mapping");
  // The cases pin down these behaviours. A mapping across domains still links the pair for
  // consumers of any domain. Conformist and anti-corruption mappings link their pair in both
  // directions. An external-system endpoint links nothing. An emit from a timer reaction counts as
  // a crossing. Findings from several consumers sort by kind, then by name. An empty context name
  // counts as a context, except as a read model's own scope.
  RunCases(*rule,
           {
               {"a read model projecting only its own bounded context", {ReadModel("rm", "a", {"a"})}, {}},
               {"a policy handling and emitting within one bounded context",
                {D("policy", "p",
                   InDomain() + "\nhandles: " + EventRefs({"a"}) +
                       "\nemits: [{boundedContext: a, aggregate: x, command: c}]")},
                {}},
               {"a read model of a projecting b and c, with a and b mapped",
                {ReadModel("rm", "a", {"b", "c"}), Mapping("m", "customer-supplier", Context("a"), Context("b"))},
                {Crossing("read-model", "rm", "a", "c"), Crossing("read-model", "rm", "b", "c")}},
               {"a mapping across domains links the pair for consumers of any domain",
                {ReadModel("rm", "a", {"b"}, "other"),
                 Mapping("m", "customer-supplier", Context("a", "d1"), Context("b", "d2"))},
                {}},
               {"a conformist mapping links its pair in both directions",
                {ReadModel("rm", "b", {"a"}), Mapping("m", "conformist", Context("a"), Context("b"))},
                {}},
               {"an anti-corruption layer links its pair in both directions",
                {ReadModel("rm", "a", {"b"}), Mapping("m", "anti-corruption-layer", Context("b"), Context("a"))},
                {}},
               {"a mapping to an external system links nothing",
                {Handler("h", {"a", "b"}), Mapping("m", "conformist", Context("a"), "{domain: d, externalSystem: b}")},
                {Crossing("event-handler", "h", "a", "b")}},
               {"a process manager whose only timer reaction emits into another bounded context",
                {D("process-manager", "pm",
                   InDomain() + "\nstartsWhen: [{boundedContext: a, event: e}]\n"
                                "reactions: [{when: {timer: t, boundedContext: c}, rule: r, "
                                "emits: [{boundedContext: b, aggregate: x, command: c}]}]")},
                {Crossing("process-manager", "pm", "a", "b")}},
               {"three consumers crossing one unmapped pair, kind by kind",
                {ReadModel("rm", "a", {"b"}), Handler("h", {"b", "a"}),
                 D("policy", "p",
                   InDomain() + "\nhandles: " + EventRefs({"a"}) +
                       "\nemits: [{boundedContext: b, aggregate: x, command: c}]")},
                {Crossing("event-handler", "h", "a", "b"), Crossing("policy", "p", "a", "b"),
                 Crossing("read-model", "rm", "a", "b")}},
               {"an empty bounded-context name counts, except a read model's own scope",
                {Handler("h", {"''", "a"}),
                 D("read-model", "rm", "scope: {domain: d, boundedContext: ''}\nprojections: " + EventRefs({"a"}))},
                {Crossing("event-handler", "h", "", "a")}},
           });
}

}  // namespace
