// Cases of dorv/modeling/human-actor-with-backed-by: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/rule_fixture.h"

namespace {

using namespace rules_testing;

class HumanActorWithBackedBy : public RuleTest {
 protected:
  std::unique_ptr<rules::Rule> rule_ = RuleByID("dorv/modeling/human-actor-with-backed-by");
};

TEST_F(HumanActorWithBackedBy, AnyBackedByOnAHumanIsReportedAtTheList) {
  // Line 5 holds the scope, 6 the type, 7 backedBy, whose value starts at column 11.
  const char kFinding[] =
      "human actor \"thing\" has a backedBy list, which is only meaningful for type: system @m.dorv.yaml:7:11";
  struct Case {
    const char* Type;
    const char* BackedBy;
    bool Reports;
  };
  const Case cases[] = {
      {"human", "[]", true},           {"human", "null", true},        {"human", "[payments]", true},
      {"system", "[payments]", false}, {"Human", "[payments]", false}, {"'human'", "[x]", true},
  };
  for (const Case& c : cases) {
    std::string body = std::string(kInContext) + "\ntype: " + c.Type + "\nbackedBy: " + c.BackedBy;
    EXPECT_EQ(Run(*rule_, Doc("actor", "thing", body)), c.Reports ? Lines{kFinding} : Lines{})
        << c.Type << " " << c.BackedBy;
  }
  EXPECT_EQ(Run(*rule_, Doc("actor", "thing", std::string(kInContext) + "\ntype: human")), Lines{});
}

}  // namespace
