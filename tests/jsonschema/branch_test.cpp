// A schema that branches on a document's kind with one `if` per kind: deciding
// an instance gives the verdict that validating it does, whatever the kind
// holds, whichever branch applies, and with the marks of the branches counted
// for unevaluatedProperties.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jsonschema/schema.h"
#include "jsonschema/support.h"

namespace {

using jsonschema_test::CompileJSON;
using jsonschema_test::ParseJSON;

constexpr std::string_view kByKind = R"({
  "type": ["object", "array"],
  "properties": {"kind": {}, "name": {"type": "string"}},
  "unevaluatedProperties": false,
  "allOf": [
    {"if": {"properties": {"kind": {"const": "order"}}, "required": ["kind"]},
     "then": {"properties": {"lines": {"type": "array"}}, "required": ["lines"]}},
    {"required": ["name"]},
    {"if": {"properties": {"kind": {"const": "invoice"}}, "required": ["kind"]},
     "then": {"properties": {"total": {"type": "number"}}}},
    {"if": {"properties": {"kind": {"const": 7}}, "required": ["kind"]},
     "then": {"properties": {"seven": {"const": true}}, "required": ["seven"]}},
    {"if": {"properties": {"kind": {"const": "domain"}}, "required": ["kind"]}, "then": true}
  ]
})";

TEST(BranchTest, DecidingAgreesWithValidating) {
  const jsonschema::Schema schema = CompileJSON(kByKind);
  const std::vector<std::pair<std::string, bool>> cases = {
      {R"({"kind": "order", "name": "a", "lines": []})", true},
      {R"({"kind": "order", "name": "a"})", false},                           // its branch requires lines
      {R"({"kind": "order", "name": "a", "lines": [], "total": 1})", false},  // another branch's property
      {R"({"kind": "invoice", "name": "a", "total": 1})", true},
      {R"({"kind": "invoice", "name": "a", "total": "x"})", false},
      {R"({"kind": "invoice", "name": "a", "lines": []})", false},  // unevaluated
      {R"({"kind": "invoice", "total": 1})", false},                // the member of another form
      {R"({"kind": "domain", "name": "a"})", true},
      {R"({"kind": "unknown", "name": "a"})", true},
      {R"({"kind": 7, "name": "a", "seven": true})", true},  // a constant that is no text
      {R"({"kind": 7, "name": "a"})", false},
      {R"({"kind": 7.0, "name": "a"})", false},       // equal as a number
      {R"({"kind": ["order"], "name": "a"})", true},  // a kind that is no text
      {R"({"name": "a"})", true},                     // no kind at all
      {R"({"name": "a", "lines": []})", false},
      {R"([1, 2])", true},  // not an object: every `if` holds
  };
  for (const auto& [text, valid] : cases) {
    value::Value instance = ParseJSON(text);
    EXPECT_EQ(schema.IsValid(instance), valid) << text;
    EXPECT_EQ(!schema.Validate(instance).has_value(), valid) << text;
  }
}

}  // namespace
