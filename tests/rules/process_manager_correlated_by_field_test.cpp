// Cases of dorv/structure/process-manager-correlated-by-field: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/field_reference_cases.h"

namespace {

using namespace rules_testing;

using ProcessManagerCorrelatedByField = CaseTest;

// Each case lists its documents and the findings it expects, in order. An event named by both
// startsWhen and a reaction is reported once. Findings are sorted by bounded context, then
// aggregate, then event, so "paid" (no aggregate) comes before "shipped" (aggregate a). Timer
// reactions, events that resolve to nothing and a correlatedBy source other than event-field all
// stay quiet.
TEST_F(ProcessManagerCorrelatedByField, Cases) {
  auto rule = RuleByID("dorv/structure/process-manager-correlated-by-field");
  // Builds an event in bounded context "s". A non-empty aggregate moves it into that aggregate;
  // the empty default leaves it scoped to the context alone. The data text becomes the event's
  // data mapping.
  auto event = [](std::string_view name, std::string_view data, std::string_view aggregate = "") {
    return D("event", name,
             (aggregate.empty() ? InContext("s") : InAggregate("s", aggregate)) + "\ndata: " + std::string(data));
  };
  // The location is the same for every event: it points into fulfilment's own document, at its
  // correlatedBy field, not into the event that lacks the field.
  auto missing = [](const char* event) {
    return "process-manager \"fulfilment\" correlatedBy.field \"orderId\" is not declared in event \"" +
           std::string(event) + "\" data.properties @process-manager/fulfilment.dorv.yaml:6:44";
  };
  // In the fourth case "placed" declares orderId. Billing and shipping, which correlate by
  // orderId, stay quiet; only fulfilment, which correlates by invoiceId, is reported.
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
          {"one event consumed by process managers correlated by different fields",
           {event("placed", "{properties: {orderId: {}}}"),
            D("process-manager", "billing",
              InDomain() + "\ncorrelatedBy: {source: event-field, field: orderId}\n"
                           "startsWhen: [{boundedContext: s, event: placed}]"),
            ProcessManager("invoiceId", "startsWhen: [{boundedContext: s, event: placed}]"),
            D("process-manager", "shipping",
              InDomain() + "\ncorrelatedBy: {source: event-field, field: orderId}\n"
                           "startsWhen: [{boundedContext: s, event: placed}]")},
           {"process-manager \"fulfilment\" correlatedBy.field \"invoiceId\" is not declared in event \"placed\" "
            "data.properties @process-manager/fulfilment.dorv.yaml:6:44"}},
          {"another source",
           {event("placed", "{}"), D("process-manager", "fulfilment",
                                     InDomain() + "\ncorrelatedBy: {source: header, field: orderId}\n"
                                                  "startsWhen: [{boundedContext: s, event: placed}]")},
           {}},
      });
}

}  // namespace
