// Cases of dorv/modeling/orphan-context-mapping: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/context_mapping_cases.h"

namespace {

using namespace rules_testing;

using OrphanContextMapping = CaseTest;

// A mapping between two bounded contexts is reported when no single read model touches both of
// them. The row with rm in c listing b and a stays quiet, while rm in a listing only c fires. Each
// finding names the two bounded contexts in byte order, billing before sales, whatever their
// roles. Two mappings of one pair give one finding each, in mapping-name order.
TEST_F(OrphanContextMapping, Cases) {
  auto rule = RuleByID("dorv/modeling/orphan-context-mapping");
  // Mappings to an external system and a shared kernel of a single bounded context are not
  // reported, and bounded contexts match by name across domains. Role keys are read whatever the
  // mapping type, so a repeated participant still yields the one pair a and c.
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
