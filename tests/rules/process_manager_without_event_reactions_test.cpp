// Cases of dorv/modeling/process-manager-without-event-reactions: where it fires and the near-misses where it stays
// quiet.

#include <gtest/gtest.h>

#include "rules/rule_fixture.h"

namespace {

using namespace rules_testing;

// The rule is looked up once per test. RuleByID records a test failure and substitutes a rule that
// finds nothing when the identifier is not in the catalogue.
class ProcessManagerWithoutEventReactions : public RuleTest {
 protected:
  std::unique_ptr<rules::Rule> rule_ = RuleByID("dorv/modeling/process-manager-without-event-reactions");
};

TEST_F(ProcessManagerWithoutEventReactions, OnlyTimerReactions) {
  // Run with plain text loads it as the single file m.dorv.yaml, hence this path.
  const char kFinding[] = "process-manager \"thing\" has only timer-based reactions @m.dorv.yaml:4:7";
  // What labels a failure, Reactions is raw YAML placed after the scope line, and Reports says
  // whether the one finding is expected.
  struct Case {
    const char* What;
    const char* Reactions;
    bool Reports;
  };
  // The rule fires only on a non-empty reaction list where no when carries an event key. Even
  // event: null counts as an event reaction. Entries without a mapping or without when count as
  // not event-based. A missing, empty or non-list reactions value gives no finding.
  const Case cases[] = {
      {"two timer reactions", "reactions:\n  - {when: {timer: t1}, rule: r}\n  - {when: {timer: t2}, rule: r}", true},
      {"a timer and an event with a null value",
       "reactions:\n  - {when: {timer: t1}, rule: r}\n  - {when: {event: null}, rule: r}", false},
      {"an event reaction", "reactions:\n  - {when: {boundedContext: b, event: e}, rule: r}", false},
      {"a when without event or timer", "reactions:\n  - {when: {boundedContext: b}, rule: r}", true},
      {"a when that is no mapping", "reactions:\n  - {when: event, rule: r}", true},
      {"a reaction without when", "reactions:\n  - {rule: r}", true},
      {"a reaction that is no mapping", "reactions:\n  - event", true},
      {"no reactions", "", false},
      {"an empty list", "reactions: []", false},
      {"reactions that are no list", "reactions: {when: {timer: t}}", false},
  };
  // Each Run replaces the loaded files, so cases do not see one another's documents.
  for (const Case& c : cases) {
    std::string body = std::string(kInDomain) + "\n" + c.Reactions;
    EXPECT_EQ(Run(*rule_, Doc("process-manager", "thing", body)), c.Reports ? Lines{kFinding} : Lines{}) << c.What;
  }
}

}  // namespace
