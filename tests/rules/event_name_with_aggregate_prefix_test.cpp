// Cases of dorv/modeling/event-name-with-aggregate-prefix: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/rule_fixture.h"

namespace {

using namespace rules_testing;

class EventNameWithAggregatePrefix : public RuleTest {
 protected:
  std::unique_ptr<rules::Rule> rule_ = RuleByID("dorv/modeling/event-name-with-aggregate-prefix");
};

TEST_F(EventNameWithAggregatePrefix, NamesThatRepeatTheAggregate) {
  struct Case {
    const char* Name;
    const char* Scope;
    bool Reports;
  };
  // A name reports when it equals the aggregate name, or starts with it followed by a hyphen, even
  // with nothing after the hyphen. Bookkeeping-done shares only the letters. Matching is
  // case-sensitive, so aggregate Book does not match. An absent, empty or numeric aggregate, or no
  // scope at all, gives no finding.
  const Case cases[] = {
      {"book-registered", "scope: {domain: d, boundedContext: b, aggregate: book}", true},
      {"book", "scope: {domain: d, boundedContext: b, aggregate: book}", true},
      {"book-", "scope: {domain: d, boundedContext: b, aggregate: book}", true},
      {"bookkeeping-done", "scope: {domain: d, boundedContext: b, aggregate: book}", false},
      {"registered", "scope: {domain: d, boundedContext: b, aggregate: book}", false},
      {"book-registered", "scope: {domain: d, boundedContext: b, aggregate: Book}", false},
      {"book-registered", "scope: {domain: d, boundedContext: b}", false},
      {"book-registered", "scope: {domain: d, boundedContext: b, aggregate: ''}", false},
      {"1-registered", "scope: {domain: d, boundedContext: b, aggregate: 1}", false},
      {"book-registered", "", false},
  };
  for (const Case& c : cases) {
    Lines expected;
    // The message always quotes book, the only aggregate name among the reporting cases.
    if (c.Reports)
      expected.push_back("event name \"" + std::string(c.Name) +
                         "\" redundantly starts with its aggregate's name \"book\"; the aggregate scope already "
                         "conveys that context @m.dorv.yaml:4:7");
    EXPECT_EQ(Run(*rule_, Doc("event", c.Name, c.Scope)), expected) << c.Name << " " << c.Scope;
  }
}

}  // namespace
