// Cases of dorv/structure/ambiguous-name: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/rule_fixture.h"

namespace {

using namespace rules_testing;

// Shared scope: domain d, bounded context b. Every firing case puts both documents here.
const std::string kInB = "scope: {domain: d, boundedContext: b}";

// Looks the rule up once per test through the fixture, so each test runs the same rule instance
// over its own model.
class AmbiguousName : public RuleTest {
 protected:
  std::unique_ptr<rules::Rule> rule_ = RuleByID("dorv/structure/ambiguous-name");
};

// The finding lands on the later document by file, b.dorv.yaml. A note line, indented two spaces,
// points back at the earlier one.
TEST_F(AmbiguousName, LaterDefinitionIsReportedWithANoteAtTheFirst) {
  // The entity comes first by file, although aggregates are indexed first.
  Lines findings =
      Run(*rule_, {{"a.dorv.yaml", Doc("entity", "order", kInB)}, {"b.dorv.yaml", Doc("aggregate", "order", kInB)}});
  EXPECT_EQ(findings, (Lines{
                          "\"order\" names both an entity and an aggregate in bounded-context \"b\" @b.dorv.yaml:4:7",
                          "  entity \"order\" defined here @a.dorv.yaml:4:7",
                      }));
}

// A third kind is paired only with the first definition, never with the other later one. That is
// why there are two findings, both noting the value-object at 4:7.
TEST_F(AmbiguousName, ThreeKindsGiveTwoFindingsPointingBackToTheFirst) {
  Lines findings =
      Run(*rule_, Doc("value-object", "order", kInB) + Doc("aggregate", "order", kInB) + Doc("entity", "order", kInB));
  EXPECT_EQ(findings,
            (Lines{
                "\"order\" names both a value-object and an aggregate in bounded-context \"b\" @m.dorv.yaml:9:7",
                "  value-object \"order\" defined here @m.dorv.yaml:4:7",
                "\"order\" names both a value-object and an entity in bounded-context \"b\" @m.dorv.yaml:14:7",
                "  value-object \"order\" defined here @m.dorv.yaml:4:7",
            }));
}

// Checks the article for kinds that take "a", where entity and aggregate read with "an".
TEST_F(AmbiguousName, EveryKindReadsWithItsArticle) {
  Lines findings =
      Run(*rule_, Doc("dynamic-consistency-boundary", "pricing", kInB) + Doc("domain-service", "pricing", kInB));
  EXPECT_EQ(findings,
            (Lines{
                "\"pricing\" names both a dynamic-consistency-boundary and a domain-service in bounded-context \"b\" "
                "@m.dorv.yaml:9:7",
                "  dynamic-consistency-boundary \"pricing\" defined here @m.dorv.yaml:4:7",
            }));
}

// A clash needs the same name, the same domain and bounded context, and kinds that share the
// namespace. Read-model, query and actor do not.
TEST_F(AmbiguousName, NearMissesAreNotReported) {
  struct Case {
    const char* What;
    std::string Model;
  };
  const Case cases[] = {
      {"two bounded contexts",
       Doc("aggregate", "order", kInB) + Doc("entity", "order", "scope: {domain: d, boundedContext: c}")},
      {"two domains",
       Doc("aggregate", "order", kInB) + Doc("entity", "order", "scope: {domain: e, boundedContext: b}")},
      {"different names", Doc("aggregate", "order", kInB) + Doc("entity", "orders", kInB)},
      {"kinds outside the namespace", Doc("aggregate", "order", kInB) + Doc("read-model", "order", kInB) +
                                          Doc("query", "order", kInB) + Doc("actor", "order", kInB)},
  };
  // Each case must report nothing. The streamed label names the failing case.
  for (const Case& c : cases) EXPECT_EQ(Run(*rule_, c.Model), Lines{}) << c.What;
}

}  // namespace
