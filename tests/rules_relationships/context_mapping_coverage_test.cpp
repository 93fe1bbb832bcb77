// The context-mapping coverage rules: consumers that cross bounded contexts no
// mapping links, and mappings no consumer crosses.

#include <gtest/gtest.h>

#include "cases.h"

namespace {

using namespace rules_cases;

// A mapping of `type` between two endpoints (flow mappings such as
// "{domain: d, boundedContext: a}").
File Mapping(std::string_view name, std::string_view type, std::string_view first, std::string_view second) {
  // When the type has named roles, the two endpoints are written under those role keys in order.
  // Otherwise they are written as a two-item participants list.
  auto roles = model::MappingRoles(type);
  std::string body = "type: " + std::string(type) + "\n";
  if (roles) {
    body += std::string(roles->First) + ": " + std::string(first) + "\n" + std::string(roles->Second) + ": " +
            std::string(second);
  } else {
    body += "participants: [" + std::string(first) + ", " + std::string(second) + "]";
  }
  return D("context-mapping", name, body);
}

// An endpoint in flow style, e.g. Context("a") gives "{domain: d, boundedContext: a}".
std::string Context(std::string_view name, std::string_view domain = "d") {
  return "{domain: " + std::string(domain) + ", boundedContext: " + std::string(name) + "}";
}

// The comma check skips the first item. For example, {"a", "b"} gives "[{boundedContext: a, event:
// e, rule: r}, {boundedContext: b, event: e, rule: r}]", and an empty list gives "[]".
std::string EventRefs(std::initializer_list<std::string_view> contexts) {
  std::string list = "[";
  for (std::string_view context : contexts) {
    if (list.size() > 1) list += ", ";
    list += "{boundedContext: " + std::string(context) + ", event: e, rule: r}";
  }
  return list + "]";
}

File ReadModel(std::string_view name, std::string_view own, std::initializer_list<std::string_view> projected,
               std::string_view domain = "d") {
  return D("read-model", name, InContext(own, domain) + "\nprojections: " + EventRefs(projected));
}

File Handler(std::string_view name, std::initializer_list<std::string_view> handled) {
  return D("event-handler", name, InDomain() + "\nhandles: " + EventRefs(handled));
}

// The expected finding for a consumer names the two contexts in the order the caller passes them.
// It is located at 4:7 of "<kind>/<name>.dorv.yaml".
std::string Crossing(std::string_view kind, std::string_view name, std::string_view a, std::string_view b) {
  return std::string(kind) + " \"" + std::string(name) + "\" crosses bounded contexts \"" + std::string(a) +
         "\" and \"" + std::string(b) + "\" without a context-mapping linking them @" + std::string(kind) + "/" +
         std::string(name) + ".dorv.yaml:4:7";
}

// The expected finding for a mapping, located at 4:7 of its own file.
std::string Orphan(std::string_view name, std::string_view a, std::string_view b) {
  return "context-mapping \"" + std::string(name) + "\" links bounded contexts \"" + std::string(a) + "\" and \"" +
         std::string(b) + "\", but no consumer in the model crosses them @context-mapping/" + std::string(name) +
         ".dorv.yaml:4:7";
}

TEST_F(CaseTest, CrossBoundedContextReferenceWithoutMapping) {
  auto rule = rules::newCrossBoundedContextReferenceWithoutMappingRule();
  // With a–b mapped, the read model of a projecting b and c is reported for a–c and b–c. The timer
  // reaction's context c forms no pair, and findings come sorted by kind. The handler h lists b
  // first, yet its finding reads a then b.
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

TEST_F(CaseTest, OrphanContextMapping) {
  // The c read model projecting b and a is enough to use the a–b mapping, although its c–a and c–b
  // pairs stay unmapped. A mapping to an external system, or from a context to itself, is never an
  // orphan.
  auto rule = rules::newOrphanContextMappingRule();
  RunCases(
      *rule,
      {
          {"no consumer crosses the pair",
           {Mapping("m", "partnership", Context("a"), Context("b"))},
           {Orphan("m", "a", "b")}},
          {"a consumer touching both and more, unmapped pairs besides",
           {Mapping("m", "partnership", Context("a"), Context("b")), ReadModel("rm", "c", {"b", "a"})},
           {}},
          {"a consumer touching one side only",
           {Mapping("m", "partnership", Context("a"), Context("b")), ReadModel("rm", "a", {"c"})},
           {Orphan("m", "a", "b")}},
          {"the two bounded contexts in byte order, not in role order",
           {Mapping("sales-billing", "customer-supplier", Context("sales"), Context("billing"))},
           {Orphan("sales-billing", "billing", "sales")}},
          {"two mappings of one pair, one finding each, in name order",
           {Mapping("second", "shared-kernel", Context("a"), Context("b")),
            Mapping("first", "open-host-service", Context("b"), Context("a"))},
           {Orphan("first", "a", "b"), Orphan("second", "a", "b")}},
          {"a mapping to an external system, and a shared kernel of one bounded context",
           {Mapping("m", "conformist", Context("a"), "{domain: d, externalSystem: bank}"),
            Mapping("n", "shared-kernel", Context("a"), Context("a"))},
           {}},
          {"names compared without domains",
           {Mapping("m", "partnership", Context("a", "d1"), Context("b", "d2")), ReadModel("rm", "a", {"b"}, "d3")},
           {}},
          {"role keys read whatever the type says, repeats kept",
           {D("context-mapping", "m",
              "type: separate-ways\nhost: " + Context("c") + "\nparticipants: [" + Context("c") + ", " + Context("a") +
                  "]")},
           {Orphan("m", "a", "c")}},
      });
}

}  // namespace
