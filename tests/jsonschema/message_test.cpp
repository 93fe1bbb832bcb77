// The English messages of the validator's failures, and how they show values.

#include <gtest/gtest.h>

#include <cmath>

#include "jsonschema/schema.h"
#include "jsonschema/support.h"
#include "jsonschema/values.h"

namespace {

using jsonschema_test::CompileJSON;
using jsonschema_test::Leaves;
using jsonschema_test::ParseJSON;

// One row of a message table: the schema and the instance as JSON text, and the exact message
// expected from the single leaf failure they produce.
struct MessageCase {
  std::string_view Schema;
  std::string_view Instance;
  std::string_view Message;
};

// The message of the only failure of `instance`.
std::string OnlyMessage(const jsonschema::Schema& schema, const value::Value& instance) {
  // Validate gives nullopt for a valid instance, otherwise the root of the error tree, whose
  // leaves carry the messages.
  std::optional<jsonschema::Error> failure = schema.Validate(instance);
  if (!failure) return "<valid>";
  auto leaves = Leaves(*failure);
  // With more or fewer than one leaf, the count comes back as the text (for example "2 failures"),
  // so a row whose message is expected alone fails with the count shown instead of one of several
  // messages being picked.
  if (leaves.size() != 1) return std::to_string(leaves.size()).append(" failures");
  return leaves[0]->Message();
}

// The size N is taken from the array type so a table can be passed by reference whole, without
// decaying to a pointer.
template <size_t N>
void ExpectMessages(const MessageCase (&cases)[N]) {
  for (const MessageCase& c : cases) {
    // Names the schema and instance in any failure, since one test body runs every row.
    SCOPED_TRACE(std::string(c.Schema) + " with " + std::string(c.Instance));
    EXPECT_EQ(OnlyMessage(CompileJSON(c.Schema), ParseJSON(c.Instance)), c.Message);
  }
}

// Strings show in single quotes, integers and decimals are grouped by thousands (12500 shows as
// 12,500), and a const or enum holding an object or array falls back to naming the keyword.
// minLength counts characters: "é日" is 5 bytes of UTF-8 but gives got 2.
TEST(Message, TheTableUsersMeet) {
  const MessageCase cases[] = {
      {R"({"const": "x"})", R"("y")", "value must be 'x'"},
      {R"({"const": 12500})", "1", "value must be 12,500"},
      {R"({"const": {"a": 1}})", "1", "'const' failed"},
      {R"({"const": [1]})", "1", "'const' failed"},
      {R"({"enum": ["core"]})", R"("x")", "value must be 'core'"},
      {R"({"enum": ["core", "supporting", "generic"]})", R"("foo")",
       "value must be one of 'core', 'supporting', 'generic'"},
      {R"({"enum": [true, null, 1.5, 12345, "a"]})", "false", "value must be one of true, null, 1.5, 12,345, 'a'"},
      {R"({"enum": ["a", [1]]})", R"("b")", "'enum' failed"},
      {R"({"enum": [{"a": 1}]})", R"("b")", "'enum' failed"},
      {R"({"pattern": "^[a-z][a-z0-9-]*$"})", R"("Order")", "'Order' does not match pattern '^[a-z][a-z0-9-]*$'"},
      {R"({"pattern": "^\\d+$"})", R"("it's \"x\"\\\n")", R"('it\'s "x"\\\n' does not match pattern '^\\d+$')"},
      {R"({"minLength": 3})", R"("ab")", "minLength: got 2, want 3"},
      {R"({"minLength": 3})", R"("é日")", "minLength: got 2, want 3"},
      {R"({"minLength": 2000})", R"("ab")", "minLength: got 2, want 2,000"},
      {R"({"minItems": 1})", "[]", "minItems: got 0, want 1"},
      {R"({"maxItems": 2})", "[1, 2, 3]", "maxItems: got 3, want 2"},
      {R"({"minProperties": 1})", "{}", "minProperties: got 0, want 1"},
      {R"({"minimum": 1000})", "999.5", "minimum: got 999.5, want 1,000"},
      {R"({"minimum": 1234567.25})", "-1500", "minimum: got -1,500, want 1,234,567.25"},
      {R"({"minimum": 0.001})", "0.0001", "minimum: got 0.0001, want 0.001"},
      {R"({"properties": {"a": false}})", R"({"a": 1})", "false schema"},
      {"false", "1", "false schema"},
  };
  // Each row compiles its own schema, so rows never share state.
  ExpectMessages(cases);
}

TEST(Message, ValuesThatAreNoJSON) {
  jsonschema::Schema schema = CompileJSON(R"({"type": "object"})");
  value::Map map;
  // The key is the integer 1, not a string, so this map has no JSON form and fails as a type
  // before "object" is judged.
  map.push_back({value::Value(1), value::Value("one")});
  EXPECT_EQ(OnlyMessage(schema, value::Value(map)), "invalid jsonType map[interface {}]interface {}");
  // NaN and negative infinity have no JSON number form either, and are reported under the type
  // name float64.
  EXPECT_EQ(OnlyMessage(schema, value::Value(std::nan(""))), "invalid jsonType float64");
  EXPECT_EQ(OnlyMessage(schema, value::Value(-HUGE_VAL)), "invalid jsonType float64");
}

// Messages list only what failed: required names the missing 'a' and 'c' but not the present 'b',
// and uniqueItems finds 1 and 1.0 equal and gives their indexes 0 and 2.
TEST(Message, TheOtherKeywords) {
  const MessageCase cases[] = {
      {R"({"type": "string"})", "5", "got number, want string"},
      {R"({"type": ["string", "null"]})", "[]", "got array, want string or null"},
      {R"({"type": "integer"})", "1.5", "got number, want integer"},
      {R"({"required": ["a"]})", "{}", "missing property 'a'"},
      {R"({"required": ["a", "b", "c"]})", R"({"b": 1})", "missing properties 'a', 'c'"},
      {R"({"additionalProperties": false})", R"({"x": 1})", "additional property 'x' not allowed"},
      {R"({"additionalProperties": false})", R"({"x": 1, "y": 2})", "additional properties 'x', 'y' not allowed"},
      {R"({"dependentRequired": {"a": ["b", "c"]}})", R"({"a": 1})", "properties 'b', 'c' required, if 'a' exists"},
      {R"({"maxLength": 1})", R"("ab")", "maxLength: got 2, want 1"},
      {R"({"maxProperties": 0})", R"({"a": 1})", "maxProperties: got 1, want 0"},
      {R"({"maximum": 10})", "10.5", "maximum: got 10.5, want 10"},
      {R"({"exclusiveMinimum": 0})", "0", "exclusiveMinimum: got 0, want 0"},
      {R"({"exclusiveMaximum": 1000000})", "1000000", "exclusiveMaximum: got 1,000,000, want 1,000,000"},
      {R"({"multipleOf": 0.5})", "1.25", "1.25 not multipleOf 0.5"},
      {R"({"uniqueItems": true})", "[1, 2, 1.0]", "items at 0 and 2 are equal"},
      {R"({"contains": {"type": "string"}})", "[1]", "no items match contains schema"},
      {R"({"contains": {"type": "string"}, "minContains": 2})", R"(["a"])",
       "min 2 items required to match contains schema, but matched 1 items"},
      {R"({"contains": {"type": "string"}, "maxContains": 1})", R"(["a", "b"])",
       "max 1 items required to match contains schema, but matched 2 items"},
      {R"({"not": {}})", "1", "'not' failed"},
      {R"({"oneOf": [{}, {}]})", "1", "'oneOf' failed, subschemas 0, 1 matched"},
  };
  ExpectMessages(cases);
}

// The propertyNames failure names the key, and the key's own failure against the subschema stays
// beneath it as its only cause.
TEST(Message, PropertyNamesNamesTheKeyAndKeepsItsFailure) {
  jsonschema::Schema schema = CompileJSON(R"({"propertyNames": {"maxLength": 2}})");
  std::optional<jsonschema::Error> failure = schema.Validate(ParseJSON(R"({"abc": 1})"));
  ASSERT_TRUE(failure);
  ASSERT_EQ(failure->Causes.size(), 1u);
  EXPECT_EQ(failure->Causes[0].Message(), "invalid propertyName 'abc'");
  ASSERT_EQ(failure->Causes[0].Causes.size(), 1u);
  EXPECT_EQ(failure->Causes[0].Causes[0].Message(), "maxLength: got 3, want 2");
}

// Display rules: thousands grouping down to INT64_MIN, -0.0 and 5.0 shown as integers, exponent
// form at 1e21, a list shown as "value", quotes, backslashes, tabs and control bytes escaped,
// valid UTF-8 kept as is, a lone 0xff byte escaped.
TEST(Display, NumbersAndTexts) {
  using jsonschema::Display;
  EXPECT_EQ(Display(value::Value(0)), "0");
  EXPECT_EQ(Display(value::Value(999)), "999");
  EXPECT_EQ(Display(value::Value(1000)), "1,000");
  // Written as a subtraction because 9223372036854775808 alone does not fit int64_t.
  EXPECT_EQ(Display(value::Value(int64_t{-9223372036854775807 - 1})), "-9,223,372,036,854,775,808");
  EXPECT_EQ(Display(value::Value(1234.5678)), "1,234.5678");
  EXPECT_EQ(Display(value::Value(0.1)), "0.1");
  EXPECT_EQ(Display(value::Value(-0.0)), "0");
  EXPECT_EQ(Display(value::Value(1e21)), "1e+21");
  EXPECT_EQ(Display(value::Value(5.0)), "5");
  EXPECT_EQ(Display(value::Value(true)), "true");
  EXPECT_EQ(Display(value::Value()), "null");
  EXPECT_EQ(Display(value::Value(value::List{})), "value");
  EXPECT_EQ(Display(value::Value("a'b\"c\\d\te\x01")), R"('a\'b"c\\d\te\x01')");
  EXPECT_EQ(Display(value::Value("caf\xc3\xa9")), "'caf\xc3\xa9'");
  EXPECT_EQ(Display(value::Value("\xff")), R"('\xff')");
}

}  // namespace
