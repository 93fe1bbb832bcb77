// Cases of dorv/structure/aggregate-identified-by-field: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/field_reference_cases.h"

namespace {

using namespace rules_testing;

using AggregateIdentifiedByField = CaseTest;

// Every case runs one rule over documents built by Aggregate, which takes the identifiedBy mapping
// and, optionally, a state schema as YAML text.
TEST_F(AggregateIdentifiedByField, Cases) {
  auto rule = RuleByID("dorv/structure/aggregate-identified-by-field");
  // All firing cases give this same message, because they all name field id on aggregate order.
  // The catalogue run expects the same location, and there column 38 is where id begins in
  // "identifiedBy: {source: state, field: id}".
  const char kMissing[] =
      "aggregate \"order\" identifiedBy.field \"id\" is not declared in state.properties "
      "@aggregate/order.dorv.yaml:6:38";
  // Only a direct entry under state.properties satisfies the rule. A missing state, a state
  // without properties, and an id reachable only through a nested object, $ref or allOf all fire.
  // A source other than state, a non-text field, or no identifiedBy keep it quiet.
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

}  // namespace
