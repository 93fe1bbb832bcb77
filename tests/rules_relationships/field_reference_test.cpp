// The field-reference rules: a field named by an identifier, a correlation or a
// timer must be a direct property of the schema it points into.

#include <gtest/gtest.h>

#include "cases.h"

namespace {

using namespace rules_cases;

// An aggregate in d/s whose identifiedBy (line 6) and state (line 7) are given.
File Aggregate(std::string_view identifiedBy, std::string_view state = "") {
  // An empty `state` leaves the state key out entirely, which the "no state" case depends on.
  std::string body = InContext("s") + "\nidentifiedBy: " + std::string(identifiedBy);
  if (!state.empty()) body += "\nstate: " + std::string(state);
  return D("aggregate", "order", body);
}

TEST_F(CaseTest, AggregateIdentifiedByField) {
  auto rule = rules::newAggregateIdentifiedByFieldRule();
  // Column 38 is where "id" starts: "identifiedBy: " is 14 characters and "{source: state, field:
  // " is 23 more.
  const char kMissing[] =
      "aggregate \"order\" identifiedBy.field \"id\" is not declared in state.properties "
      "@aggregate/order.dorv.yaml:6:38";
  // Only direct keys of state.properties count. A nested object, $ref and allOf do not. The rule
  // checks nothing for another source, a non-text field or a missing identifiedBy.
  RunCases(
      *rule,
      {
          {"state lacks the field",
           {Aggregate("{source: state, field: id}", "{properties: {number: {}}}")},
           {kMissing}},
          {"state declares it", {Aggregate("{source: state, field: id}", "{properties: {id: {type: string}}}")}, {}},
          {"state without properties", {Aggregate("{source: state, field: id}", "{type: object}")}, {kMissing}},
          {"no state", {Aggregate("{source: state, field: id}")}, {kMissing}},
          {"the field only in a nested object or through $ref",
           {Aggregate("{source: state, field: id}",
                      "{properties: {key: {properties: {id: {}}}}, $ref: '#/x', allOf: [{properties: {id: {}}}]}")},
           {kMissing}},
          {"another source", {Aggregate("{source: command, field: id}", "{properties: {}}")}, {}},
          {"a field that is no text", {Aggregate("{source: state, field: 7}", "{properties: {}}")}, {}},
          {"no identifiedBy", {D("aggregate", "order", InContext("s"))}, {}},
      });
}

TEST_F(CaseTest, EntityIdentifiedByField) {
  auto rule = rules::newEntityIdentifiedByFieldRule();
  // An entity is checked against schema.properties, and only for the source schema.
  auto entity = [](std::string_view identifiedBy, std::string_view schema) {
    return D("entity", "line",
             InContext("s") + "\nidentifiedBy: " + std::string(identifiedBy) + "\nschema: " + std::string(schema));
  };
  // 6:39 lands on "sku", one column later than the aggregate case because "schema" is one
  // character longer than "state".
  RunCases(*rule,
           {
               {"schema lacks the field",
                {entity("{source: schema, field: sku}", "{properties: {qty: {}}}")},
                {"entity \"line\" identifiedBy.field \"sku\" is not declared in schema.properties "
                 "@entity/line.dorv.yaml:6:39"}},
               {"schema declares it", {entity("{source: schema, field: sku}", "{properties: {sku: {}}}")}, {}},
               {"a static identifier", {entity("{source: static, value: one}", "{properties: {}}")}, {}},
               {"the source state, which belongs to aggregates", {entity("{source: state, field: sku}", "{}")}, {}},
           });
}

TEST_F(CaseTest, DynamicConsistencyBoundaryIdentifiedByField) {
  // The extra spaces before the second field line it up with the first. Both values start at
  // column 54, after "  - {name: ..., source: command-payload, field: ".
  auto rule = rules::newDynamicConsistencyBoundaryIdentifiedByFieldRule();
  // identifiedBy items on lines 7 and 8, their fields at column 54.
  const File boundary = D("dynamic-consistency-boundary", "quota",
                          InContext("s") +
                              "\nidentifiedBy:\n"
                              "  - {name: customer, source: command-payload, field: customer}\n"
                              "  - {name: region, source: command-payload,   field: region}\n"
                              "  - {name: fixed, source: static, value: x}");
  // By default a command is scoped to boundary quota in bounded context s, which makes it one of
  // the boundary's triggers.
  auto command = [](std::string_view name, std::string_view data, std::string_view scope = "") {
    return D("command", name,
             (scope.empty() ? InBoundary("s", "quota") : std::string(scope)) + "\ndata: " + std::string(data));
  };
  auto missing = [](const char* field, const char* command, int line) {
    return "DCB \"quota\" identifiedBy.field \"" + std::string(field) + "\" is not declared in command \"" + command +
           "\" data.properties @dynamic-consistency-boundary/quota.dorv.yaml:" + std::to_string(line) + ":54";
  };
  // Findings go item by item, then by command name. Commands scoped to an aggregate or to another
  // bounded context are not checked. A command whose scope also names aggregate x is still
  // checked.
  RunCases(
      *rule,
      {
          {"two fields, three commands lacking both: items, then commands by name",
           {boundary, command("reserve", "{}"), command("allot", "{properties: {}}"),
            command("cancel", "{type: object}")},
           {missing("customer", "allot", 7), missing("customer", "cancel", 7), missing("customer", "reserve", 7),
            missing("region", "allot", 8), missing("region", "cancel", 8), missing("region", "reserve", 8)}},
          {"a command declaring both", {boundary, command("reserve", "{properties: {customer: {}, region: {}}}")}, {}},
          {"a command declaring one",
           {boundary, command("reserve", "{properties: {region: {}}}")},
           {missing("customer", "reserve", 7)}},
          {"no command triggers it", {boundary}, {}},
          {"commands of other units or bounded contexts",
           {boundary, command("reserve", "{}", InAggregate("s", "quota")),
            command("allot", "{}", InBoundary("t", "quota"))},
           {}},
          {"a command whose scope names an aggregate besides the boundary",
           {boundary,
            command("reserve", "{properties: {region: {}}}",
                    "scope: {domain: d, boundedContext: s, aggregate: x, dynamicConsistencyBoundary: quota}")},
           {missing("customer", "reserve", 7)}},
      });
}

// A process manager of domain d correlated by `field` (line 6), consuming the
// events its startsWhen and reactions name.
File ProcessManager(std::string_view field, std::string_view rest) {
  // The field value starts at column 44: "correlatedBy: " is 14 characters and "{source:
  // event-field, field: " is 29 more.
  return D(
      "process-manager", "fulfilment",
      InDomain() + "\ncorrelatedBy: {source: event-field, field: " + std::string(field) + "}\n" + std::string(rest));
}

TEST_F(CaseTest, ProcessManagerCorrelatedByField) {
  auto rule = rules::newProcessManagerCorrelatedByFieldRule();
  // With `aggregate` set, the event is scoped under that aggregate. This changes which reference
  // in the process manager names it.
  auto event = [](std::string_view name, std::string_view data, std::string_view aggregate = "") {
    return D("event", name,
             (aggregate.empty() ? InContext("s") : InAggregate("s", aggregate)) + "\ndata: " + std::string(data));
  };
  auto missing = [](const char* event) {
    return "process-manager \"fulfilment\" correlatedBy.field \"orderId\" is not declared in event \"" +
           std::string(event) + "\" data.properties @process-manager/fulfilment.dorv.yaml:6:44";
  };
  // placed is named twice but reported once. In the second case, paid (no aggregate) sorts before
  // shipped (aggregate a). In the third case, none match: a timer reaction, an unknown event, an
  // event in domain e, and a reference with aggregate a to an event that has none.
  RunCases(
      *rule,
      {
          {"named by startsWhen and a reaction: looked at once",
           {event("placed", "{}"), ProcessManager("orderId",
                                                  "startsWhen: [{boundedContext: s, event: placed}]\n"
                                                  "reactions: [{when: {boundedContext: s, event: placed}, rule: r}]")},
           {missing("placed")}},
          {"consumed events in the order of bounded context, aggregate and event",
           {event("shipped", "{}", "a"), event("paid", "{}"), event("placed", "{properties: {orderId: {}}}"),
            ProcessManager("orderId",
                           "startsWhen: [{boundedContext: s, aggregate: a, event: shipped}]\n"
                           "reactions: [{when: {boundedContext: s, event: placed}, rule: r},\n"
                           "            {when: {boundedContext: s, event: paid}, rule: r}]")},
           {missing("paid"), missing("shipped")}},
          {"a timer reaction, an unknown event and an event of another domain",
           {event("placed", "{}"), D("event", "placed", InContext("s", "e") + "\ndata: {}", "placed-e"),
            ProcessManager("orderId",
                           "startsWhen: [{boundedContext: s, event: unknown}]\n"
                           "reactions: [{when: {timer: placed}, rule: r},\n"
                           "            {when: {boundedContext: s, aggregate: a, event: placed}, rule: r}]")},
           {}},
          {"another source",
           {event("placed", "{}"), D("process-manager", "fulfilment",
                                     InDomain() + "\ncorrelatedBy: {source: header, field: orderId}\n"
                                                  "startsWhen: [{boundedContext: s, event: placed}]")},
           {}},
      });
}

TEST_F(CaseTest, ProcessManagerTimerAtField) {
  auto rule = rules::newProcessManagerTimerAtFieldRule();
  // Only timers with an at field are checked. The after timer is skipped, and the nameless one is
  // reported with an empty name.
  auto manager = [](std::string_view state) {
    std::string body = InDomain() +
                       "\ntimers:\n"
                       "  - {name: deadline, at: dueAt}\n"
                       "  - {name: reminder, after: {value: 1, unit: days}}\n"
                       "  - {at: expiresAt}";
    if (!state.empty()) body += "\nstate: " + std::string(state);
    return D("process-manager", "fulfilment", body);
  };
  // 7:26 is the dueAt value, after "  - {name: deadline, at: " (25 characters). kNameless points
  // at 9:10, after "  - {at: ".
  const std::string kDeadline =
      "process-manager \"fulfilment\" timer \"deadline\" references state field \"dueAt\", which is not declared in "
      "state.properties @process-manager/fulfilment.dorv.yaml:7:26";
  const std::string kNameless =
      "process-manager \"fulfilment\" timer \"\" references state field \"expiresAt\", which is not declared in "
      "state.properties @process-manager/fulfilment.dorv.yaml:9:10";
  // Without a state key both at fields are missing. Declaring a field removes only the finding for
  // that timer.
  RunCases(*rule, {
                      {"no state", {manager("")}, {kDeadline, kNameless}},
                      {"state declares one", {manager("{properties: {dueAt: {}}}")}, {kNameless}},
                      {"state declares both", {manager("{properties: {dueAt: {}, expiresAt: {}}}")}, {}},
                  });
}

}  // namespace
