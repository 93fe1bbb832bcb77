// The completeness rules: one document at a time, does the element have what it needs?

#include <gtest/gtest.h>

#include "rule_fixture.h"

namespace {

using rules_testing::Doc;
using rules_testing::Lines;
using rules_testing::RuleTest;

using Factory = std::unique_ptr<rules::Rule> (*)();

// The three scope lines the tests put first in a document body, each a single line, so body line
// numbers stay predictable: kInDomain names only the domain, kInContext adds the bounded context,
// and kInAggregate adds the aggregate.
const char kInDomain[] = "scope: {domain: d}";
const char kInContext[] = "scope: {domain: d, boundedContext: b}";
const char kInAggregate[] = "scope: {domain: d, boundedContext: b, aggregate: a}";

// The rules of the common shape: one key of one kind, absent or an empty list.
enum class Demand { Absent, Empty };
// One row per completeness rule of the common shape: the factory builds the rule, kind is the
// element kind it walks, scope is the scope line its documents need, key is the key it reads, and
// demand says whether only a missing key is reported or an empty one as well.
struct ShapeRule {
  Factory factory;
  const char* kind;
  const char* scope;
  const char* key;
  Demand demand;
  const char* message;  // its one %q takes the name "thing"
};

// Both CommonShapeTest tests walk this table row by row, so a rule of the common shape is covered
// by adding a row here. One kind can appear in several rows with different keys, as aggregate does
// with identifiedBy and state.
const ShapeRule kShapeRules[] = {
    {rules::newSubdomainWithoutBoundedContextRule, "subdomain", kInDomain, "boundedContexts", Demand::Empty,
     "subdomain %q lists no bounded contexts"},
    {rules::newReadModelWithoutProjectionsRule, "read-model", kInContext, "projections", Demand::Empty,
     "read-model %q has no projections"},
    {rules::newAggregateWithoutIdentifiedByRule, "aggregate", kInContext, "identifiedBy", Demand::Absent,
     "aggregate %q has no identifiedBy"},
    {rules::newAggregateWithoutStateRule, "aggregate", kInContext, "state", Demand::Absent,
     "aggregate %q has no state schema"},
    {rules::newDynamicConsistencyBoundaryWithoutIdentifiedByRule, "dynamic-consistency-boundary", kInContext,
     "identifiedBy", Demand::Empty, "DCB %q has no identifiedBy entries"},
    {rules::newDynamicConsistencyBoundaryWithoutConsultsRule, "dynamic-consistency-boundary", kInContext, "consults",
     Demand::Empty, "DCB %q has no consults entries"},
    {rules::newCommandWithoutDataRule, "command", kInAggregate, "data", Demand::Absent,
     "command %q has no data schema"},
    {rules::newCommandWithoutPublishesRule, "command", kInAggregate, "publishes", Demand::Empty,
     "command %q publishes no events"},
    {rules::newEventWithoutDataRule, "event", kInAggregate, "data", Demand::Absent, "event %q has no data schema"},
    {rules::newEventHandlerWithoutHandlesRule, "event-handler", kInDomain, "handles", Demand::Empty,
     "event-handler %q handles no events"},
    {rules::newEventHandlerWithoutSideEffectsRule, "event-handler", kInDomain, "sideEffects", Demand::Empty,
     "event-handler %q has no side effects"},
    {rules::newPolicyWithoutHandlesRule, "policy", kInDomain, "handles", Demand::Empty, "policy %q handles no events"},
    {rules::newPolicyWithoutEmitsRule, "policy", kInDomain, "emits", Demand::Empty, "policy %q emits no commands"},
    {rules::newProcessManagerWithoutStartsWhenRule, "process-manager", kInDomain, "startsWhen", Demand::Empty,
     "process-manager %q has no startsWhen entries"},
    {rules::newProcessManagerWithoutEndsWhenRule, "process-manager", kInDomain, "endsWhen", Demand::Empty,
     "process-manager %q has no endsWhen entries"},
    {rules::newDomainServiceWithoutFunctionsRule, "domain-service", kInContext, "functions", Demand::Empty,
     "domain-service %q has no functions"},
    {rules::newQueryWithoutResultRule, "query", kInContext, "result", Demand::Absent, "query %q has no result schema"},
    {rules::newQueryWithoutReadModelRule, "query", kInContext, "readModel", Demand::Absent,
     "query %q has no readModel reference"},
    {rules::newReadModelWithoutSchemaRule, "read-model", kInContext, "schema", Demand::Absent,
     "read-model %q has no schema"},
    {rules::newValueObjectWithoutSchemaRule, "value-object", kInContext, "schema", Demand::Absent,
     "value-object %q has no schema"},
    {rules::newEntityWithoutIdentifiedByRule, "entity", kInContext, "identifiedBy", Demand::Absent,
     "entity %q has no identifiedBy"},
    {rules::newEntityWithoutSchemaRule, "entity", kInContext, "schema", Demand::Absent, "entity %q has no schema"},
    {rules::newActorWithoutTypeRule, "actor", kInContext, "type", Demand::Absent, "actor %q has no type"},
    {rules::newExternalSystemWithoutDirectionRule, "external-system", kInDomain, "direction", Demand::Absent,
     "external-system %q has no direction"},
};

// How the key is written in a document (after the name and scope lines), and
// whether an "absent" and an "empty" rule report it.
struct KeyShape {
  // Short label for the shape, streamed into a failing check so it names the case.
  const char* what;
  const char* lines;  // "%k" stands for the key
  // Whether a rule whose demand is Absent must report this shape.
  bool absentReports;
  // Whether a rule whose demand is Empty must report this shape.
  bool emptyReports;
};

// Read down the columns: an Absent rule reports only when the key is missing or appears only
// inside a merge key, so a merged value does not count as the key. An Empty rule reports every
// shape except a list with at least one item, even a list holding one null, and it reports an
// alias of a non-empty list too.
const KeyShape kKeyShapes[] = {
    {"missing", "", true, true},
    {"only through a merge key", "<<: {%k: [x]}", true, true},
    {"an empty list", "%k: []", false, true},
    {"null", "%k: null", false, true},
    {"a scalar", "%k: x", false, true},
    {"a mapping", "%k: {x: y}", false, true},
    {"an alias of a list", "other: &items [x]\n%k: *items", false, true},
    {"a list of one null", "%k: [null]", false, false},
    {"a list of one item", "%k: [x]", false, false},
};

// Replaces every occurrence of from, resuming the search after the inserted text so it is never
// scanned again. For example, "%q" replaced by "\"thing\"" in "x %q y" is found at 2, and the next
// search starts at 2 + 7 = 9. Callers always pass a non-empty from.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// An empty subclass, so these tests report under their own suite name while sharing the RuleTest
// helpers.
class CommonShapeTest : public RuleTest {};

// Runs each table rule against every key shape in a one-document model and checks that it reports
// exactly the shapes its demand column selects.
TEST_F(CommonShapeTest, EachRuleReportsExactlyTheShapesItsTestNames) {
  for (const ShapeRule& shape : kShapeRules) {
    std::unique_ptr<rules::Rule> rule = shape.factory();
    std::string expected = replaceAll(shape.message, "%q", "\"thing\"") + " @m.dorv.yaml:4:7";
    for (const KeyShape& key : kKeyShapes) {
      // Scope line, then the key shape with %k replaced by the row's key. For example, an Empty
      // row with key projections and the shape "an empty list" gives kInContext, a newline and
      // "projections: []". For "missing", the body ends in a bare newline.
      std::string body = std::string(shape.scope) + "\n" + replaceAll(key.lines, "%k", shape.key);
      // Picks the column of KeyShape that matches the rule's demand.
      bool reports = shape.demand == Demand::Absent ? key.absentReports : key.emptyReports;
      // The streamed rule ID, key and shape label name the failing combination among the table's
      // many rows.
      EXPECT_EQ(Run(*rule, Doc(shape.kind, "thing", body)), reports ? Lines{expected} : Lines{})
          << rule->Meta().ID << ": " << shape.key << " " << key.what;
    }
  }
}

// A missing key is reported under both demands, so a rule that stays silent on an element lacking
// its key shows that it does not walk that kind.
TEST_F(CommonShapeTest, OtherKindsAreNotLookedAt) {
  // Every key of every row on an element of a kind no row of that key walks.
  for (const ShapeRule& shape : kShapeRules) {
    std::unique_ptr<rules::Rule> rule = shape.factory();
    // Uses domain-service for every row except the one whose kind is domain-service, which gets
    // value-object instead, so the element is never of the row's own kind.
    std::string kind = std::string(shape.kind) == "domain-service" ? "value-object" : "domain-service";
    EXPECT_EQ(Run(*rule, Doc(kind, "thing", kInContext)), Lines{}) << rule->Meta().ID;
  }
}

// Findings are sorted by element name, not by position in the file, and a document that has the
// key reports nothing.
TEST_F(CommonShapeTest, DocumentsAreReportedInNameOrderOnePerDocument) {
  std::unique_ptr<rules::Rule> rule = rules::newCommandWithoutPublishesRule();
  Lines findings = Run(*rule, Doc("command", "zap", kInAggregate) + Doc("command", "add", kInAggregate) +
                                  Doc("command", "mid", std::string(kInAggregate) + "\npublishes: [a-added]"));
  EXPECT_EQ(findings, (Lines{
                          "command \"add\" publishes no events @m.dorv.yaml:9:7",
                          "command \"zap\" publishes no events @m.dorv.yaml:4:7",
                      }));
}

class EventNameWithAggregatePrefixTest : public RuleTest {
 protected:
  // Each test gets a fresh rule instance through the fixture.
  std::unique_ptr<rules::Rule> rule = rules::newEventNameWithAggregatePrefixRule();
};

// A name is reported when it equals the aggregate's name or starts with that name followed by a
// hyphen. A bare prefix without the hyphen ("bookkeeping-done") is not reported. The match is
// case-sensitive ("Book" differs). A missing scope, a missing or empty aggregate, or an aggregate
// written as the number 1, which is not text, all stay quiet.
TEST_F(EventNameWithAggregatePrefixTest, NamesThatRepeatTheAggregate) {
  struct Case {
    const char* name;
    const char* scope;
    bool reports;
  };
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
    // Only cases with aggregate book report, so the aggregate name in the message is always
    // "book".
    if (c.reports)
      expected.push_back("event name \"" + std::string(c.name) +
                         "\" redundantly starts with its aggregate's name \"book\"; the aggregate scope already "
                         "conveys that context @m.dorv.yaml:4:7");
    EXPECT_EQ(Run(*rule, Doc("event", c.name, c.scope)), expected) << c.name << " " << c.scope;
  }
}

class ProcessManagerWithoutEventReactionsTest : public RuleTest {
 protected:
  std::unique_ptr<rules::Rule> rule = rules::newProcessManagerWithoutEventReactionsRule();
};

// The finding needs a non-empty reactions list in which no reaction's when mapping has an event
// key. An event key with a null value still counts as an event reaction. A when that is missing or
// not a mapping, or a reaction that is not a mapping, counts as not reacting to an event. A
// missing, empty or non-list reactions key stays quiet.
TEST_F(ProcessManagerWithoutEventReactionsTest, OnlyTimerReactions) {
  const char kFinding[] = "process-manager \"thing\" has only timer-based reactions @m.dorv.yaml:4:7";
  struct Case {
    const char* what;
    const char* reactions;
    bool reports;
  };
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
  for (const Case& c : cases) {
    // For "no reactions" the body is just the scope line and a trailing newline.
    std::string body = std::string(kInDomain) + "\n" + c.reactions;
    EXPECT_EQ(Run(*rule, Doc("process-manager", "thing", body)), c.reports ? Lines{kFinding} : Lines{}) << c.what;
  }
}

class ConsumerAtLeastOnceWithoutIdempotencyTest : public RuleTest {
 protected:
  std::unique_ptr<rules::Rule> rule = rules::newConsumerAtLeastOnceWithoutIdempotencyRule();
};

// Only the exact lowercase value at-least-once triggers the finding. An idempotency key silences
// it even when its value is null.
TEST_F(ConsumerAtLeastOnceWithoutIdempotencyTest, AtLeastOnceNeedsAnIdempotencyKey) {
  struct Case {
    const char* what;
    const char* lines;
    bool reports;
  };
  const Case cases[] = {
      {"at-least-once without idempotency", "deliveryGuarantee: at-least-once", true},
      {"at-least-once with idempotency null", "deliveryGuarantee: at-least-once\nidempotency: null", false},
      {"at-least-once with idempotency", "deliveryGuarantee: at-least-once\nidempotency: {owner: self}", false},
      {"at-most-once", "deliveryGuarantee: at-most-once", false},
      {"another case", "deliveryGuarantee: At-least-once", false},
      {"no guarantee", "", false},
  };
  // Each kind gets the same cases, and the message begins with that kind's name.
  for (const char* kind : {"event-handler", "policy", "process-manager"}) {
    for (const Case& c : cases) {
      Lines expected;
      if (c.reports)
        expected.push_back(std::string(kind) +
                           " \"thing\" declares deliveryGuarantee: at-least-once but has no idempotency strategy "
                           "@m.dorv.yaml:4:7");
      std::string body = std::string(kInDomain) + "\n" + c.lines;
      EXPECT_EQ(Run(*rule, Doc(kind, "thing", body)), expected) << kind << ": " << c.what;
    }
  }
}

// Findings come grouped by kind (event handlers, then policies, then process managers) and sorted
// by name within a kind, whatever order the documents are in.
TEST_F(ConsumerAtLeastOnceWithoutIdempotencyTest, HandlersThenPoliciesThenProcessManagersEachByName) {
  const std::string body = std::string(kInDomain) + "\ndeliveryGuarantee: at-least-once";
  Lines findings = Run(*rule, Doc("process-manager", "a", body) + Doc("policy", "b", body) +
                                  Doc("event-handler", "z", body) + Doc("event-handler", "y", body));
  ASSERT_EQ(findings.size(), 4u);
  // rfind(prefix, 0) returns 0 only when the line starts with prefix, so each check is a
  // starts-with test.
  EXPECT_EQ(findings[0].rfind("event-handler \"y\"", 0), 0u) << findings[0];
  EXPECT_EQ(findings[1].rfind("event-handler \"z\"", 0), 0u) << findings[1];
  EXPECT_EQ(findings[2].rfind("policy \"b\"", 0), 0u) << findings[2];
  EXPECT_EQ(findings[3].rfind("process-manager \"a\"", 0), 0u) << findings[3];
}

class HumanActorWithBackedByTest : public RuleTest {
 protected:
  std::unique_ptr<rules::Rule> rule = rules::newHumanActorWithBackedByRule();
};

// Only a type equal to the text human reports. The quoted 'human' is the same text, while Human
// and system are not. Any backedBy value is reported, including null and an empty list. The column
// is 11 because "backedBy: " takes ten characters.
TEST_F(HumanActorWithBackedByTest, AnyBackedByOnAHumanIsReportedAtTheList) {
  // Line 5 holds the scope, 6 the type, 7 backedBy, whose value starts at column 11.
  const char kFinding[] =
      "human actor \"thing\" has a backedBy list, which is only meaningful for type: system @m.dorv.yaml:7:11";
  struct Case {
    const char* type;
    const char* backedBy;
    bool reports;
  };
  const Case cases[] = {
      {"human", "[]", true},           {"human", "null", true},        {"human", "[payments]", true},
      {"system", "[payments]", false}, {"Human", "[payments]", false}, {"'human'", "[x]", true},
  };
  for (const Case& c : cases) {
    std::string body = std::string(kInContext) + "\ntype: " + c.type + "\nbackedBy: " + c.backedBy;
    EXPECT_EQ(Run(*rule, Doc("actor", "thing", body)), c.reports ? Lines{kFinding} : Lines{})
        << c.type << " " << c.backedBy;
  }
  // Without a backedBy key a human actor reports nothing.
  EXPECT_EQ(Run(*rule, Doc("actor", "thing", std::string(kInContext) + "\ntype: human")), Lines{});
}

}  // namespace
