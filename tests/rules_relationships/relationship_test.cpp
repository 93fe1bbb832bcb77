// The relationship rules: an element without its counterpart, or one that nothing uses.

#include <gtest/gtest.h>

#include "cases.h"

namespace {

using namespace rules_cases;

// Only an event scoped under this very aggregate, in the same bounded context and domain, counts
// as its event. A free-standing event of the bounded context does not count, even one named like
// the aggregate. An event of an equally named aggregate in bounded context t or domain e does not
// count either. Findings come out sorted by aggregate name, so account is reported before zone
// although zone is declared first. A model with events but no aggregates yields nothing.
TEST_F(CaseTest, AggregateWithoutEvents) {
  auto rule = rules::newAggregateWithoutEventsRule();
  // Each case is a title, the files of the model, and the exact finding lines expected, each
  // written as message, then @, then the file path with position.
  RunCases(
      *rule,
      {
          {"an aggregate alone",
           {D("aggregate", "order", InContext("s"))},
           {"aggregate \"order\" has no events @aggregate/order.dorv.yaml:4:7"}},
          {"its event", {D("aggregate", "order", InContext("s")), D("event", "placed", InAggregate("s", "order"))}, {}},
          {"free-standing events of its bounded context, one bearing its name",
           {D("aggregate", "order", InContext("s")), D("event", "order", InContext("s")),
            D("event", "placed", InContext("s"))},
           {"aggregate \"order\" has no events @aggregate/order.dorv.yaml:4:7"}},
          {"an event of an aggregate of that name in another bounded context or domain",
           {D("aggregate", "order", InContext("s")), D("event", "placed", InAggregate("t", "order"), "placed-t"),
            D("event", "placed", InAggregate("s", "order", "e"), "placed-e")},
           {"aggregate \"order\" has no events @aggregate/order.dorv.yaml:4:7"}},
          {"findings in name order",
           {D("aggregate", "zone", InContext("s")), D("aggregate", "account", InContext("s"))},
           {"aggregate \"account\" has no events @aggregate/account.dorv.yaml:4:7",
            "aggregate \"zone\" has no events @aggregate/zone.dorv.yaml:4:7"}},
          {"no aggregates", {D("event", "placed", InAggregate("s", "order"))}, {}},
      });
}

// Commands are matched only under the aggregate itself. A command under a dynamic consistency
// boundary that shares the aggregate's name does not count. Neither does a command under an
// equally named aggregate in bounded context t. Both cases keep the finding.
TEST_F(CaseTest, AggregateWithoutCommands) {
  auto rule = rules::newAggregateWithoutCommandsRule();
  RunCases(*rule,
           {
               {"an aggregate alone",
                {D("aggregate", "order", InContext("s"))},
                {"aggregate \"order\" has no commands @aggregate/order.dorv.yaml:4:7"}},
               {"its command",
                {D("aggregate", "order", InContext("s")), D("command", "place", InAggregate("s", "order"))},
                {}},
               {"commands only of a boundary bearing the aggregate's name",
                {D("aggregate", "order", InContext("s")), D("dynamic-consistency-boundary", "order", InContext("s")),
                 D("command", "place", InBoundary("s", "order"))},
                {"aggregate \"order\" has no commands @aggregate/order.dorv.yaml:4:7"}},
               {"a command of an aggregate of that name in another bounded context",
                {D("aggregate", "order", InContext("s")), D("command", "place", InAggregate("t", "order"))},
                {"aggregate \"order\" has no commands @aggregate/order.dorv.yaml:4:7"}},
           });
}

// Either an aggregate or a dynamic consistency boundary satisfies the rule. Read models and
// entities of the bounded context do not. An aggregate placed in a same-named bounded context of
// domain e does not count either, since units are matched by the full scope.
TEST_F(CaseTest, BoundedContextWithoutConsistencyUnit) {
  auto rule = rules::newBoundedContextWithoutConsistencyUnitRule();
  RunCases(
      *rule,
      {
          {"an empty bounded context",
           {D("bounded-context", "sales", InDomain())},
           {"bounded-context \"sales\" has no aggregates or dynamic-consistency-boundaries "
            "@bounded-context/sales.dorv.yaml:4:7"}},
          {"an aggregate",
           {D("bounded-context", "sales", InDomain()), D("aggregate", "order", InContext("sales"))},
           {}},
          {"only a dynamic consistency boundary",
           {D("bounded-context", "sales", InDomain()), D("dynamic-consistency-boundary", "quota", InContext("sales"))},
           {}},
          {"units of a bounded context of that name in another domain, and other kinds of its own",
           {D("bounded-context", "sales", InDomain()), D("aggregate", "order", InContext("sales", "e")),
            D("read-model", "orders", InContext("sales")), D("entity", "line", InContext("sales"))},
           {"bounded-context \"sales\" has no aggregates or dynamic-consistency-boundaries "
            "@bounded-context/sales.dorv.yaml:4:7"}},
      });
}

// Only a bounded context scoped directly to the domain clears the finding. A subdomain that lists
// sales under boundedContexts, a process manager, an external system, or a sales context belonging
// to domain e all leave it in place.
TEST_F(CaseTest, DomainWithoutBoundedContext) {
  auto rule = rules::newDomainWithoutBoundedContextRule();
  // Extra YAML fields are appended to the scope text after a newline, as in the subdomain here, so
  // every file keeps its scope first.
  RunCases(*rule,
           {
               {"a domain alone", {D("domain", "d")}, {"domain \"d\" has no bounded contexts @domain/d.dorv.yaml:4:7"}},
               {"a bounded context", {D("domain", "d"), D("bounded-context", "sales", InDomain())}, {}},
               {"subdomains, process managers and external systems but no bounded context",
                {D("domain", "d"), D("subdomain", "core", InDomain() + "\ntype: core\nboundedContexts: [sales]"),
                 D("process-manager", "fulfilment", InDomain()), D("external-system", "bank", InDomain()),
                 D("bounded-context", "sales", InDomain("e"))},
                {"domain \"d\" has no bounded contexts @domain/d.dorv.yaml:4:7"}},
           });
}

// A consumer refers to an event by boundedContext plus event, and also by aggregate when the event
// lives under one. Only elements of the event's own domain count. Event-handler and policy
// handles, process-manager startsWhen and reactions.when, read-model projections and boundary
// consults all count as consumers. A timer reaction, a command that publishes the event, and a
// policy that emits into its bounded context do not.
TEST_F(CaseTest, EventWithoutConsumer) {
  auto rule = rules::newEventWithoutConsumerRule();
  const std::string kFree = InContext("s");  // the free-standing event d/s//e
  // The one expected line for every case where the event is left without a consumer.
  const char kNotConsumed[] = "event \"e\" has no consumer @event/e.dorv.yaml:4:7";
  // A flow-style reference to bounded context s and event e that carries no aggregate. It
  // therefore matches the free-standing event only, never an event scoped under an aggregate.
  const std::string kHandlesE = "handles: [{boundedContext: s, event: e}]";
  // The last cases pin down the shapes the rule passes over without counting a consumer. These are
  // a handles given as a YAML alias of an anchored list, a reference lacking boundedContext (even
  // for an event scoped without one), a reference lacking an event, an event given as the number
  // 7, and a handles written as a single mapping instead of a list.
  RunCases(
      *rule,
      {
          {"no consumer", {D("event", "e", kFree)}, {kNotConsumed}},
          {"an event handler", {D("event", "e", kFree), D("event-handler", "h", InDomain() + "\n" + kHandlesE)}, {}},
          {"an event handler of another domain",
           {D("event", "e", kFree), D("event-handler", "h", InDomain("other") + "\n" + kHandlesE)},
           {kNotConsumed}},
          {"a policy", {D("event", "e", kFree), D("policy", "p", InDomain() + "\n" + kHandlesE)}, {}},
          {"a process manager starting on it",
           {D("event", "e", kFree),
            D("process-manager", "pm", InDomain() + "\nstartsWhen: [{boundedContext: s, event: e}]")},
           {}},
          {"a process manager reacting to it",
           {D("event", "e", kFree),
            D("process-manager", "pm", InDomain() + "\nreactions: [{when: {boundedContext: s, event: e}, rule: r}]")},
           {}},
          {"a process manager reacting to a timer only",
           {D("event", "e", kFree),
            D("process-manager", "pm", InDomain() + "\nreactions: [{when: {timer: e}, rule: r}]")},
           {kNotConsumed}},
          {"a read model of another bounded context projecting it, in its own domain",
           {D("event", "e", kFree),
            D("read-model", "rm", InContext("r") + "\nprojections: [{boundedContext: s, event: e, rule: r}]")},
           {}},
          {"a read model of another domain projecting it",
           {D("event", "e", kFree),
            D("read-model", "rm", InContext("s", "other") + "\nprojections: [{boundedContext: s, event: e, rule: r}]")},
           {kNotConsumed}},
          {"a boundary consulting it",
           {D("event", "e", kFree), D("dynamic-consistency-boundary", "b",
                                      InContext("s") + "\nconsults: [{boundedContext: s, event: e, criteria: c}]")},
           {}},
          {"a reference naming an aggregate consumes only that aggregate's event",
           {D("event", "e", kFree), D("event", "e", InAggregate("s", "a"), "e-of-a"),
            D("event-handler", "h", InDomain() + "\nhandles: [{boundedContext: s, aggregate: a, event: e}]")},
           {kNotConsumed}},
          {"a reference without aggregate does not consume an aggregate's event",
           {D("event", "e", InAggregate("s", "a")), D("event-handler", "h", InDomain() + "\n" + kHandlesE)},
           {kNotConsumed}},
          {"a command publishing it and a policy emitting into its bounded context",
           {D("event", "e", kFree), D("command", "c", InBoundary("s", "b") + "\npublishes: [e]"),
            D("policy", "p", InDomain() + "\nemits: [{boundedContext: s, dynamicConsistencyBoundary: b, command: c}]")},
           {kNotConsumed}},
          {"handles written as an alias of a list anchored elsewhere",
           {D("event", "e", kFree),
            D("event-handler", "h",
              InDomain() + "\nconstraints: &refs [{boundedContext: s, event: e}]\nhandles: *refs")},
           {kNotConsumed}},
          {"a reference without bounded context names nothing, even an event scoped without one",
           {D("event", "e", InDomain()), D("event-handler", "h", InDomain() + "\nhandles: [{event: e}]")},
           {kNotConsumed}},
          {"references without bounded context or event, and handles that is no list",
           {D("event", "e", kFree),
            D("event-handler", "h",
              InDomain() + "\nhandles: [{event: e}, {boundedContext: s}, {boundedContext: s, event: 7}]"),
            D("policy", "p", InDomain() + "\nhandles: {boundedContext: s, event: e}")},
           {kNotConsumed}},
      });
}

// A command publishes an event by listing its bare name under publishes. It counts when it sits
// under the event's own aggregate, or under any dynamic consistency boundary of the event's
// bounded context. The boundary case covers both free-standing events and aggregate events.
// Commands of another aggregate or another bounded context do not count.
TEST_F(CaseTest, EventWithoutPublisher) {
  auto rule = rules::newEventWithoutPublisherRule();
  // Shared expected line for every case in which no command is found to publish e.
  const char kNotPublished[] = "event \"e\" is not published by any command @event/e.dorv.yaml:4:7";
  // A publishes list given as an alias of an anchor under data does not count. Entries that name
  // other events, such as f or the number 7, are skipped without faulting and leave the finding.
  RunCases(
      *rule,
      {
          {"no command", {D("event", "e", InAggregate("s", "a"))}, {kNotPublished}},
          {"a command of its aggregate",
           {D("event", "e", InAggregate("s", "a")), D("command", "c", InAggregate("s", "a") + "\npublishes: [e]")},
           {}},
          {"a command of another aggregate",
           {D("event", "e", InAggregate("s", "a")), D("command", "c", InAggregate("s", "other") + "\npublishes: [e]")},
           {kNotPublished}},
          {"a command of a boundary, for a free-standing event",
           {D("event", "e", InContext("s")), D("command", "c", InBoundary("s", "b") + "\npublishes: [e]")},
           {}},
          {"a command of a boundary, for an aggregate's event of its bounded context",
           {D("event", "e", InAggregate("s", "a")), D("command", "c", InBoundary("s", "b") + "\npublishes: [e]")},
           {}},
          {"a command of another bounded context",
           {D("event", "e", InContext("s")), D("command", "c", InBoundary("t", "b") + "\npublishes: [e]")},
           {kNotPublished}},
          {"publishes written as an alias",
           {D("event", "e", InAggregate("s", "a")),
            D("command", "c", InAggregate("s", "a") + "\ndata: {examples: &names [e]}\npublishes: *names")},
           {kNotPublished}},
          {"a command publishing other events",
           {D("event", "e", InAggregate("s", "a")), D("command", "c", InAggregate("s", "a") + "\npublishes: [f, 7]")},
           {kNotPublished}},
      });
}

// An actor counts as referenced when a command or query of its own bounded context lists its name
// under actors. A command of bounded context t, although it is in the same domain, does not count.
// An actors list written as an alias of an anchored list does not count either.
TEST_F(CaseTest, OrphanActor) {
  auto rule = rules::newOrphanActorRule();
  const char kOrphan[] = "actor \"clerk\" is not referenced by any command or query @actor/clerk.dorv.yaml:4:7";
  RunCases(*rule,
           {
               {"nobody names it", {D("actor", "clerk", InContext("s"))}, {kOrphan}},
               {"a command of its bounded context",
                {D("actor", "clerk", InContext("s")), D("command", "c", InAggregate("s", "a") + "\nactors: [clerk]")},
                {}},
               {"a query of its bounded context",
                {D("actor", "clerk", InContext("s")), D("query", "q", InContext("s") + "\nactors: [clerk]")},
                {}},
               {"a command of another bounded context of its domain",
                {D("actor", "clerk", InContext("s")), D("command", "c", InAggregate("t", "a") + "\nactors: [clerk]")},
                {kOrphan}},
               {"actors written as an alias",
                {D("actor", "clerk", InContext("s")),
                 D("command", "c", InAggregate("s", "a") + "\npublishes: &who [clerk]\nactors: *who")},
                {kOrphan}},
           });
}

// Actors in the same domain can reference the system through backedBy. An event-handler
// sideEffects entry references it whatever its type. A context mapping references it when an
// endpoint names domain d and externalSystem bank. That endpoint can sit under a role key such as
// upstream or publisher, even one the mapping's type does not use, or in participants.
TEST_F(CaseTest, OrphanExternalSystem) {
  auto rule = rules::newOrphanExternalSystemRule();
  const char kOrphan[] = "external-system \"bank\" is not referenced anywhere @external-system/bank.dorv.yaml:4:7";
  // Declared once and placed first in every case, so each case only adds the would-be referrer.
  const File bank = D("external-system", "bank", InDomain());
  // The cases that still expect the finding are an actor of domain e, a mapping endpoint naming
  // domain e, and a backedBy given as an alias.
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

// A query matches through its readModel field, by the read model's name, and only within the read
// model's bounded context. A query of bounded context t, or a query with no readModel field,
// leaves the finding.
TEST_F(CaseTest, ReadModelWithoutQuery) {
  auto rule = rules::newReadModelWithoutQueryRule();
  const char kUnread[] = "read-model \"orders\" is not accessed by any query @read-model/orders.dorv.yaml:4:7";
  RunCases(*rule,
           {
               {"no query", {D("read-model", "orders", InContext("s"))}, {kUnread}},
               {"a query of its bounded context",
                {D("read-model", "orders", InContext("s")), D("query", "q", InContext("s") + "\nreadModel: orders")},
                {}},
               {"only a query of another bounded context",
                {D("read-model", "orders", InContext("s")), D("query", "q", InContext("t") + "\nreadModel: orders")},
                {kUnread}},
               {"a query without readModel",
                {D("read-model", "orders", InContext("s")), D("query", "q", InContext("s"))},
                {kUnread}},
           });
}

// Every relationship rule reads a damaged model without faulting and finds
// nothing in an empty one.
TEST_F(CaseTest, RelationshipRulesOnEmptyAndDamagedModels) {
  using Factory = std::unique_ptr<rules::Rule> (*)();
  // Holds the nine relationship rule factories tested above, so the loop below covers each of
  // them.
  const Factory factories[] = {
      rules::newAggregateWithoutEventsRule,
      rules::newAggregateWithoutCommandsRule,
      rules::newEventWithoutConsumerRule,
      rules::newEventWithoutPublisherRule,
      rules::newBoundedContextWithoutConsistencyUnitRule,
      rules::newDomainWithoutBoundedContextRule,
      rules::newOrphanExternalSystemRule,
      rules::newReadModelWithoutQueryRule,
      rules::newOrphanActorRule,
  };
  // Each file gives some field the wrong YAML shape. Scopes come as a list, a number or a map
  // holding a list. References come as numbers, lists or maps with map values, and startsWhen as a
  // scalar. There is also a when given as a list, mapping endpoints given as a number or a list,
  // backedBy as a map, readModel as a list and actors as a number.
  const std::vector<File> damaged = {
      D("aggregate", "a", "scope: [d]"),
      D("event", "e", "scope: 7"),
      D("event-handler", "h", "scope: {domain: [x]}\nhandles: [7, [], {boundedContext: {}, event: e}]"),
      D("process-manager", "pm", "scope: {domain: d}\nstartsWhen: x\nreactions: [7, {when: [x]}, {when: {timer: t}}]"),
      D("context-mapping", "m", "upstream: 7\nparticipants: [x, {externalSystem: [x]}]"),
      D("actor", "teller", "backedBy: {bank: 1}"),
      D("query", "q", "readModel: [orders]\nactors: 7"),
  };
  for (Factory factory : factories) {
    // Each factory builds a fresh rule, so no state carries over from one rule's runs to the next.
    auto rule = factory();
    // Labels any failure with the rule's ID, since one test body runs all nine rules.
    SCOPED_TRACE(rule->Meta().ID);
    // A model with no files at all must give no finding from any rule.
    EXPECT_EQ(Run(*rule, std::vector<File>{}), Lines{});
    Run(*rule, damaged);  // must not fault; what it finds is covered above
  }
}

}  // namespace
