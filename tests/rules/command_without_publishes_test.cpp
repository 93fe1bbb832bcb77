// Cases of dorv/modeling/command-without-publishes: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/shape_rule.h"

namespace {

using namespace rules_testing;

using CommandWithoutPublishes = ShapeRuleTest;

TEST_F(CommandWithoutPublishes, ReportsExactlyTheShapesItsNameSays) {
  ExpectCommonShape({"dorv/modeling/command-without-publishes", "command", kInAggregate, "publishes", Demand::Empty,
                     "command %q publishes no events"});
}

// Three commands go in as zap, add and mid. Mid declares a publishes list, so it is skipped. The
// other two are expected sorted by name, add before zap, whatever order they were written in.
TEST_F(CommandWithoutPublishes, DocumentsAreReportedInNameOrderOnePerDocument) {
  std::unique_ptr<rules::Rule> rule = RuleByID("dorv/modeling/command-without-publishes");
  Lines findings = Run(*rule, Doc("command", "zap", kInAggregate) + Doc("command", "add", kInAggregate) +
                                  Doc("command", "mid", std::string(kInAggregate) + "\npublishes: [a-added]"));
  EXPECT_EQ(findings, (Lines{
                          "command \"add\" publishes no events @m.dorv.yaml:9:7",
                          "command \"zap\" publishes no events @m.dorv.yaml:4:7",
                      }));
}

}  // namespace
