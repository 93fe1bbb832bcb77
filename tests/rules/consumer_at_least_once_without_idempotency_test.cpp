// Cases of dorv/modeling/consumer-at-least-once-without-idempotency: where it fires and the near-misses where it stays
// quiet.

#include <gtest/gtest.h>

#include "rules/rule_fixture.h"

namespace {

using namespace rules_testing;

// The rule is looked up once per test by its ID and owned through a unique_ptr.
class ConsumerAtLeastOnceWithoutIdempotency : public RuleTest {
 protected:
  std::unique_ptr<rules::Rule> rule_ = RuleByID("dorv/modeling/consumer-at-least-once-without-idempotency");
};

TEST_F(ConsumerAtLeastOnceWithoutIdempotency, AtLeastOnceNeedsAnIdempotencyKey) {
  // One model variant: a label for failure output, the YAML lines appended after the domain scope,
  // and whether a finding is expected.
  struct Case {
    const char* What;
    const char* Lines;
    bool Reports;
  };
  // Only the exact lower-case value at-least-once without an idempotency key reports. An explicit
  // idempotency: null counts as present. At-least-once with a capital letter is not treated as
  // that guarantee.
  const Case cases[] = {
      {"at-least-once without idempotency", "deliveryGuarantee: at-least-once", true},
      {"at-least-once with idempotency null", "deliveryGuarantee: at-least-once\nidempotency: null", false},
      {"at-least-once with idempotency", "deliveryGuarantee: at-least-once\nidempotency: {owner: self}", false},
      {"at-most-once", "deliveryGuarantee: at-most-once", false},
      {"another case", "deliveryGuarantee: At-least-once", false},
      {"no guarantee", "", false},
  };
  // The same table runs against each of the three consumer kinds. Every case is therefore checked
  // three times, with the kind in the expected message.
  for (const char* kind : {"event-handler", "policy", "process-manager"}) {
    for (const Case& c : cases) {
      Lines expected;
      if (c.Reports)
        expected.push_back(std::string(kind) +
                           " \"thing\" declares deliveryGuarantee: at-least-once but has no idempotency strategy "
                           "@m.dorv.yaml:4:7");
      // The case lines go after the domain scope on a new line. The empty no-guarantee case leaves
      // only a trailing newline.
      std::string body = std::string(kInDomain) + "\n" + c.Lines;
      EXPECT_EQ(Run(*rule_, Doc(kind, "thing", body)), expected) << kind << ": " << c.What;
    }
  }
}

// The four documents are written out of order. Findings must come grouped by kind (handlers, then
// policies, then process managers) and sorted by name within a kind, so y precedes z.
TEST_F(ConsumerAtLeastOnceWithoutIdempotency, HandlersThenPoliciesThenProcessManagersEachByName) {
  const std::string body = std::string(kInDomain) + "\ndeliveryGuarantee: at-least-once";
  Lines findings = Run(*rule_, Doc("process-manager", "a", body) + Doc("policy", "b", body) +
                                   Doc("event-handler", "z", body) + Doc("event-handler", "y", body));
  ASSERT_EQ(findings.size(), 4u);
  // rfind with position 0 returns 0 only when the finding starts with the given prefix.
  EXPECT_EQ(findings[0].rfind("event-handler \"y\"", 0), 0u) << findings[0];
  EXPECT_EQ(findings[1].rfind("event-handler \"z\"", 0), 0u) << findings[1];
  EXPECT_EQ(findings[2].rfind("policy \"b\"", 0), 0u) << findings[2];
  EXPECT_EQ(findings[3].rfind("process-manager \"a\"", 0), 0u) << findings[3];
}

}  // namespace
