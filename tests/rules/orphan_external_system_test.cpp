// Cases of dorv/modeling/orphan-external-system: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/cases.h"

namespace {

using namespace rules_testing;

using OrphanExternalSystem = CaseTest;

// An external system counts as referenced by the backedBy list of an actor in its domain, by any
// event-handler side effect naming it whatever the effect's type, and by any endpoint or
// participant of a context mapping in its domain, even under a role key that the mapping's type
// does not use. An actor or endpoint in another domain does not count, and neither does a backedBy
// given as a YAML alias.
TEST_F(OrphanExternalSystem, Cases) {
  auto rule = RuleByID("dorv/modeling/orphan-external-system");
  const char kOrphan[] = "external-system \"bank\" is not referenced anywhere @external-system/bank.dorv.yaml:4:7";
  // Declared at domain level and shared by every row as the system under test.
  const File bank = D("external-system", "bank", InDomain());
  RunCases(
      *rule,
      {
          {"nothing references it", {bank}, {kOrphan}},
          {"an actor of its domain", {bank, D("actor", "teller", InContext("s") + "\nbackedBy: [bank]")}, {}},
          {"only actors of another domain",
           {bank, D("actor", "teller", InContext("s", "e") + "\nbackedBy: [bank]")},
           {kOrphan}},
          {"a side effect of an event handler, whatever its type",
           {bank,
            D("event-handler", "h", InDomain() + "\nsideEffects: [{type: other, externalSystem: bank, rule: r}]")},
           {}},
          {"the upstream of a conformist mapping",
           {bank, D("context-mapping", "m",
                    "type: conformist\nconformist: {domain: d, boundedContext: s}\nupstream: {domain: d, "
                    "externalSystem: bank}")},
           {}},
          {"a role key the mapping's type does not use",
           {bank, D("context-mapping", "m", "type: shared-kernel\npublisher: {domain: d, externalSystem: bank}")},
           {}},
          {"a participant", {bank, D("context-mapping", "m", "participants: [{domain: d, externalSystem: bank}]")}, {}},
          {"an endpoint in another domain",
           {bank, D("context-mapping", "m", "type: conformist\nupstream: {domain: e, externalSystem: bank}")},
           {kOrphan}},
          {"backedBy written as an alias",
           {bank, D("actor", "teller", InContext("s") + "\nresponsibilities: &systems [bank]\nbackedBy: *systems")},
           {kOrphan}},
      });
}

}  // namespace
