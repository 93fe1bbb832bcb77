// Cases of dorv/structure/dynamic-consistency-boundary-identified-by-field: where it fires and the near-misses where it
// stays quiet.

#include <gtest/gtest.h>

#include "rules/field_reference_cases.h"

namespace {

using namespace rules_testing;

using DynamicConsistencyBoundaryIdentifiedByField = CaseTest;

// The boundary takes its identity from two command-payload fields, and each command that triggers
// it must declare both in data.properties. The static item has no field and is never reported.
TEST_F(DynamicConsistencyBoundaryIdentifiedByField, Cases) {
  auto rule = RuleByID("dorv/structure/dynamic-consistency-boundary-identified-by-field");
  // identifiedBy items on lines 7 and 8, their fields at column 54.
  const File boundary = D("dynamic-consistency-boundary", "quota",
                          InContext("s") +
                              "\nidentifiedBy:\n"
                              "  - {name: customer, source: command-payload, field: customer}\n"
                              "  - {name: region, source: command-payload,   field: region}\n"
                              "  - {name: fixed, source: static, value: x}");
  // Builds a command whose scope defaults to the quota boundary in bounded context s. A non-empty
  // scope replaces that default line whole.
  auto command = [](std::string_view name, std::string_view data, std::string_view scope = "") {
    return D("command", name,
             (scope.empty() ? InBoundary("s", "quota") : std::string(scope)) + "\ndata: " + std::string(data));
  };
  auto missing = [](const char* field, const char* command, int line) {
    return "DCB \"quota\" identifiedBy.field \"" + std::string(field) + "\" is not declared in command \"" + command +
           "\" data.properties @dynamic-consistency-boundary/quota.dorv.yaml:" + std::to_string(line) + ":54";
  };
  // Findings go item by item, then by command name, so allot, cancel, reserve for each field.
  // Empty data, empty properties and type-only data all lack both fields. Commands scoped to an
  // aggregate named quota, or to a quota boundary in context t, do not trigger it. A scope naming
  // both an aggregate and the boundary still does.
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

}  // namespace
