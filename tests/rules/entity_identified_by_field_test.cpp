// Cases of dorv/structure/entity-identified-by-field: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/field_reference_cases.h"

namespace {

using namespace rules_testing;

using EntityIdentifiedByField = CaseTest;

TEST_F(EntityIdentifiedByField, Cases) {
  auto rule = RuleByID("dorv/structure/entity-identified-by-field");
  auto entity = [](std::string_view identifiedBy, std::string_view schema) {
    return D("entity", "line",
             InContext("s") + "\nidentifiedBy: " + std::string(identifiedBy) + "\nschema: " + std::string(schema));
  };
  // Only a schema-sourced identifier is checked against schema.properties. A static identifier and
  // the state source give no finding, even with an empty schema.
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

}  // namespace
