// The shape of the error tree: which errors carry causes, where each points,
// and which keys count as evaluated for unevaluatedProperties.

#include <gtest/gtest.h>

#include <thread>

#include "jsonschema/schema.h"
#include "jsonschema/support.h"

namespace {

using jsonschema::Error;
using jsonschema::ErrorKind;
using jsonschema_test::CompileJSON;
using jsonschema_test::Leaves;
using jsonschema_test::ParseJSON;

// One line per leaf: kind, instance location and, for a false schema, whether
// its keyword location lies under unevaluatedProperties.
std::vector<std::string> Describe(const jsonschema::Schema& schema, std::string_view instance) {
  // Describe flattens the leaves of one validation into comparable lines; a valid instance gives
  // none.
  std::optional<Error> failure = schema.Validate(ParseJSON(instance));
  if (!failure) return {};
  std::vector<std::string> lines;
  for (const Error* leaf : Leaves(*failure)) {
    std::string line(jsonschema::KindName(leaf->Kind));
    line += " /";
    // The tokens follow a leading " /", joined by "/": {"items", "1", "name"} gives "
    // /items/1/name", and an empty location leaves just " /".
    for (size_t i = 0; i < leaf->InstanceLocation.size(); ++i) line += (i ? "/" : "") + leaf->InstanceLocation[i];
    // Only false-schema leaves reached through unevaluatedProperties are marked, so a literal
    // false elsewhere stays unmarked.
    if (leaf->Kind == ErrorKind::kFalseSchema &&
        leaf->KeywordLocation.find("/unevaluatedProperties") != std::string::npos)
      line += " (unevaluated)";
    lines.push_back(line);
  }
  return lines;
}

using Lines = std::vector<std::string>;

TEST(Tree, RootHoldsTheFailuresOfTheRootSchema) {
  jsonschema::Schema schema = CompileJSON(R"({"required": ["a"], "properties": {"b": {"type": "string"}}})");
  std::optional<Error> failure = schema.Validate(ParseJSON(R"({"b": 1})"));
  ASSERT_TRUE(failure);
  // The root error is a schema error at the root's absolute location with "#", and each keyword
  // failure of the root schema is its own cause.
  EXPECT_EQ(failure->Kind, ErrorKind::kSchema);
  EXPECT_EQ(failure->AbsoluteKeywordLocation, "https://schemas.dorv.dev/test/v1#");
  ASSERT_EQ(failure->Causes.size(), 2u);
  // required comes first with an empty instance location (the object itself), then the type
  // failure located at the member "b".
  EXPECT_EQ(failure->Causes[0].Kind, ErrorKind::kRequired);
  EXPECT_EQ(failure->Causes[0].Properties, std::vector<std::string>{"a"});
  EXPECT_TRUE(failure->Causes[0].InstanceLocation.empty());
  EXPECT_EQ(failure->Causes[1].Kind, ErrorKind::kType);
  EXPECT_EQ(failure->Causes[1].InstanceLocation, std::vector<std::string>{"b"});
  // The same schema gives no error once both keywords hold.
  EXPECT_FALSE(schema.Validate(ParseJSON(R"({"a": 1, "b": "x"})")));
}

// A failed not and a oneOf matched more than once have no failing subschema to show, so both are
// leaves.
TEST(Tree, FailedNotAndOneOfMatchedTwiceHaveNoCauses) {
  jsonschema::Schema negated = CompileJSON(R"({"not": {"type": "string"}})");
  std::optional<Error> failure = negated.Validate(ParseJSON(R"("x")"));
  ASSERT_TRUE(failure);
  ASSERT_EQ(failure->Causes.size(), 1u);
  EXPECT_EQ(failure->Causes[0].Kind, ErrorKind::kNot);
  EXPECT_TRUE(failure->Causes[0].Causes.empty());

  jsonschema::Schema oneOf = CompileJSON(R"({"oneOf": [{"type": "string"}, {"minLength": 1}, {"maxLength": 0}]})");
  failure = oneOf.Validate(ParseJSON(R"("x")"));
  ASSERT_TRUE(failure);
  ASSERT_EQ(failure->Causes.size(), 1u);
  EXPECT_EQ(failure->Causes[0].Kind, ErrorKind::kOneOf);
  EXPECT_TRUE(failure->Causes[0].Causes.empty());
  // "x" matches branch 0 (a string) and branch 1 (length 1), not branch 2 (maxLength 0), so the
  // indexes are {0, 1}.
  EXPECT_EQ(failure->Causes[0].Indexes, (std::vector<int64_t>{0, 1}));
}

// When no branch matches, each branch's failures are kept under the oneOf, one cause per branch.
TEST(Tree, OneOfMatchingNothingKeepsEveryBranch) {
  jsonschema::Schema schema = CompileJSON(R"({"oneOf": [
      {"type": "string"},
      {"required": ["a"], "properties": {"b": {"const": 1}}}]})");
  std::optional<Error> failure = schema.Validate(ParseJSON(R"({"b": 2})"));
  ASSERT_TRUE(failure);
  ASSERT_EQ(failure->Causes.size(), 1u);
  const Error& oneOf = failure->Causes[0];
  EXPECT_EQ(oneOf.Kind, ErrorKind::kOneOf);
  EXPECT_EQ(oneOf.Message(), "'oneOf' failed, none matched");
  ASSERT_EQ(oneOf.Causes.size(), 2u);
  EXPECT_EQ(oneOf.Causes[0].Kind, ErrorKind::kType);
  EXPECT_EQ(oneOf.Causes[0].KeywordLocation, "/oneOf/0/type");
  // A branch with two failures is one group holding both.
  EXPECT_EQ(oneOf.Causes[1].Kind, ErrorKind::kGroup);
  // Branch 1 fails twice, on the missing "a" and on "b" being 2 not 1, so both sit under one group
  // error located at the branch.
  EXPECT_EQ(oneOf.Causes[1].KeywordLocation, "/oneOf/1");
  ASSERT_EQ(oneOf.Causes[1].Causes.size(), 2u);
  EXPECT_EQ(oneOf.Causes[1].Causes[0].Kind, ErrorKind::kRequired);
  EXPECT_EQ(oneOf.Causes[1].Causes[1].Kind, ErrorKind::kConst);
}

TEST(Tree, LocationsFollowRefs) {
  jsonschema::Schema schema = CompileJSON(R"({
      "$id": "https://schemas.dorv.dev/test/v1",
      "$defs": {"name": {"type": "string", "pattern": "^[a-z]+$"}},
      "properties": {"items": {"type": "array", "items": {"properties": {"name": {"$ref": "#/$defs/name"}}}}}})");
  std::optional<Error> failure = schema.Validate(ParseJSON(R"({"items": [{"name": "a"}, {"name": "B"}]})"));
  ASSERT_TRUE(failure);
  auto leaves = Leaves(*failure);
  ASSERT_EQ(leaves.size(), 1u);
  EXPECT_EQ(leaves[0]->Kind, ErrorKind::kPattern);
  // The keyword location keeps the $ref step on the path walked, while the absolute location
  // points at where the referenced keyword is written.
  EXPECT_EQ(leaves[0]->KeywordLocation, "/properties/items/items/properties/name/$ref/pattern");
  EXPECT_EQ(leaves[0]->AbsoluteKeywordLocation, "https://schemas.dorv.dev/test/v1#/$defs/name/pattern");
  // Array indexes appear in the instance location as text, here "1" for the second item.
  EXPECT_EQ(leaves[0]->InstanceLocation, (std::vector<std::string>{"items", "1", "name"}));
  EXPECT_EQ(leaves[0]->Got.AsString(), "B");
  EXPECT_EQ(leaves[0]->Want->AsString(), "^[a-z]+$");
}

// The fields a flattener reads besides the message: wanted and got types, the got value with the
// enum's list as want, and the names of additional properties.
TEST(Tree, TheValuesFlatteningReads) {
  jsonschema::Schema schema = CompileJSON(R"({"properties": {
      "t": {"type": ["string", "null"]},
      "e": {"enum": ["core", "generic"]},
      "closed": {"properties": {"a": {}}, "additionalProperties": false}}})");
  std::optional<Error> failure =
      schema.Validate(ParseJSON(R"({"t": 1.5, "e": "gneric", "closed": {"z": 1, "a": 2, "y": 3}})"));
  ASSERT_TRUE(failure);
  auto leaves = Leaves(*failure);
  ASSERT_EQ(leaves.size(), 3u);
  EXPECT_EQ(leaves[0]->WantTypes, (std::vector<std::string>{"string", "null"}));
  EXPECT_EQ(leaves[0]->GotType, "number");
  EXPECT_EQ(leaves[1]->Kind, ErrorKind::kEnum);
  EXPECT_EQ(leaves[1]->Got.AsString(), "gneric");
  ASSERT_TRUE(leaves[1]->Want && leaves[1]->Want->IsList());
  EXPECT_EQ(leaves[1]->Want->AsList().size(), 2u);
  EXPECT_EQ(leaves[2]->Kind, ErrorKind::kAdditionalProperties);
  // The declared "a" is left out, and the others keep the instance's order: z before y.
  EXPECT_EQ(leaves[2]->Properties, (std::vector<std::string>{"z", "y"}));
  EXPECT_EQ(leaves[2]->InstanceLocation, std::vector<std::string>{"closed"});
  EXPECT_EQ(leaves[2]->KeywordLocation, "/properties/closed/additionalProperties");
}

// A document closed at the top, with one block per kind, as the model's
// schemas are written.
constexpr std::string_view kKinds = R"({
  "type": "object",
  "properties": {"kind": {"enum": ["a", "b"]}, "name": {"type": "string"}},
  "required": ["kind", "name"],
  "unevaluatedProperties": false,
  "allOf": [
    {"if": {"properties": {"kind": {"const": "a"}}, "required": ["kind"]},
     "then": {"properties": {"x": {"type": "string"}, "y": {"not": {"type": "null"}}}, "required": ["x"]}},
    {"if": {"properties": {"kind": {"const": "b"}}, "required": ["kind"]},
     "then": {"oneOf": [{"properties": {"p": {"type": "string"}}, "required": ["p"]},
                        {"properties": {"q": {"type": "string"}}, "required": ["q"]}]}}
  ]})";

// Keys count as evaluated only when the block declaring them succeeds; kind and name, declared at
// the top, never show as unevaluated.
TEST(Tree, KeysDeclaredBySucceedingBlocksOnly) {
  jsonschema::Schema schema = CompileJSON(kKinds);
  struct Case {
    std::string_view Instance;
    Lines Leaves;
  };
  // With x set to 5 the kind-a block fails its type check, so x is both a type failure and
  // unevaluated.
  const Case cases[] = {
      {R"({"kind": "a", "name": "n", "x": "s"})", {}},
      {R"({"kind": "b", "name": "n", "q": "s"})", {}},
      // The block of kind a failed: its keys are unevaluated too.
      {R"({"kind": "a", "name": "n", "x": 5})", {"type /x", "falseSchema /x (unevaluated)"}},
      {R"({"kind": "a", "name": "n", "z": 1})", {"required /", "falseSchema /z (unevaluated)"}},
      {R"({"kind": "a", "name": "n", "x": "s", "y": null})",
       {"not /y", "falseSchema /x (unevaluated)", "falseSchema /y (unevaluated)"}},
      // Another kind's keys are not declared.
      {R"({"kind": "b", "name": "n", "p": "s", "x": "s"})", {"falseSchema /x (unevaluated)"}},
      // Only the matching branch of a oneOf declares its keys.
      {R"({"kind": "b", "name": "n", "p": "s", "q": 1})", {"falseSchema /q (unevaluated)"}},
      // A oneOf matched twice fails the block without a failure of its own.
      {R"({"kind": "b", "name": "n", "p": "s", "q": "s"})",
       {"oneOf /", "falseSchema /p (unevaluated)", "falseSchema /q (unevaluated)"}},
      // No block applies: every key outside the top level is unknown.
      {R"({"kind": "c", "name": "n", "x": "s"})", {"enum /kind", "falseSchema /x (unevaluated)"}},
      // A key declared at the top counts even when its value fails.
      {R"({"kind": "a", "name": 1, "x": "s"})", {"type /name"}},
  };
  // Each instance is compared against its full list of leaf lines, in tree order.
  for (const Case& c : cases) EXPECT_EQ(Describe(schema, c.Instance), c.Leaves) << c.Instance;
}

// An `if` on one member's constant is decided by looking for that member
// alone; its verdicts and the keys it declares are those of the object walk
// that judges it when failures are recorded.
TEST(Tree, AnIfOnOneConstantMemberDecidesAsTheObjectWalkDoes) {
  // Validate records failures, so the `if` is judged here by the full object walk; the verdicts
  // and marked keys below are what the single-member check must agree with.
  jsonschema::Schema schema = CompileJSON(R"({
      "if": {"properties": {"kind": {"const": "a"}}, "required": ["kind"]},
      "then": {"properties": {"x": {}}, "required": ["x"]},
      "else": {"required": ["y"]},
      "unevaluatedProperties": false})");
  struct Case {
    std::string_view Instance;
    Lines Leaves;
  };
  // For {"kind": {"a": 1}, "x": 1} the const fails, so else requires y, and neither kind nor x is
  // declared by a failed `if` or the else.
  const Case cases[] = {
      {R"({"kind": "a", "x": 1})", {}},
      // Not an object: the `if` holds, and nothing else applies.
      {R"(5)", {}},
      {R"(["kind"])", {}},
      {R"({"kind": "a"})", {"required /"}},
      // The `if` fails: it declares nothing.
      {R"({"kind": "b", "y": 1})", {"falseSchema /kind (unevaluated)", "falseSchema /y (unevaluated)"}},
      {R"({"kind": 5, "y": 1})", {"falseSchema /kind (unevaluated)", "falseSchema /y (unevaluated)"}},
      {R"({"kind": {"a": 1}, "x": 1})",
       {"required /", "falseSchema /kind (unevaluated)", "falseSchema /x (unevaluated)"}},
      {R"({"x": 1})", {"required /", "falseSchema /x (unevaluated)"}},
  };
  // Failures of the else (required) come before the unevaluated keys in tree order.
  for (const Case& c : cases) EXPECT_EQ(Describe(schema, c.Instance), c.Leaves) << c.Instance;
}

// Keys are declared through $ref (a), each passing anyOf branch (b, c), dependentSchemas once d is
// present (e), and patternProperties (x-1); d itself is declared nowhere.
TEST(Tree, AnnotationsFlowThroughRefAnyOfAndDependentSchemas) {
  jsonschema::Schema schema = CompileJSON(R"({
      "$defs": {"base": {"properties": {"a": {}}}},
      "$ref": "#/$defs/base",
      "anyOf": [{"properties": {"b": {"type": "string"}}}, {"properties": {"c": {}}}],
      "dependentSchemas": {"d": {"properties": {"e": {}}}},
      "patternProperties": {"^x-": {}},
      "unevaluatedProperties": false})");
  EXPECT_EQ(Describe(schema, R"({"a": 1, "b": "s", "c": 1, "d": 1, "e": 1, "x-1": 1})"),
            Lines{"falseSchema /d (unevaluated)"});
  // The failed anyOf branch does not declare b; the other one still declares c.
  EXPECT_EQ(Describe(schema, R"({"b": 1, "c": 1})"), Lines{"falseSchema /b (unevaluated)"});
  // Without d the dependent schema does not apply, so e is unevaluated.
  EXPECT_EQ(Describe(schema, R"({"e": 1})"), Lines{"falseSchema /e (unevaluated)"});
}

// prefixItems marks index 0 and contains marks each string it matches; true at index 2 matches
// neither.
TEST(Tree, UnevaluatedItems) {
  jsonschema::Schema schema = CompileJSON(R"({
      "prefixItems": [{"type": "integer"}],
      "contains": {"type": "string"},
      "unevaluatedItems": false})");
  EXPECT_EQ(Describe(schema, R"([1, "a", "b"])"), Lines{});
  EXPECT_EQ(Describe(schema, R"([1, "a", true])"), Lines{"falseSchema /2"});
}

// An object of 102 members, with x70 placed after the first 100, checks the marks past the first
// 64.
TEST(Tree, ManyMembersAreTrackedOneByOne) {
  // More than 64 members: the marks of evaluated members outgrow one word.
  jsonschema::Schema schema = CompileJSON(R"({
      "allOf": [{"patternProperties": {"^k[0-9]+$": {}}}],
      "unevaluatedProperties": false})");
  std::string object = "{";
  for (int i = 0; i < 100; ++i) object += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
  object += "\"x70\": 1, \"k100\": 1}";
  // k100 matches the pattern and is evaluated; x70 alone is not.
  EXPECT_EQ(Describe(schema, object), Lines{"falseSchema /x70 (unevaluated)"});

  jsonschema::Schema items = CompileJSON(R"({"contains": {"type": "string"}, "unevaluatedItems": {"type": "string"}})");
  std::string list = "[";
  for (int i = 0; i < 100; ++i) list += i == 90 ? "1, " : "\"s\", ";
  list += "\"s\"]";
  // contains marks every string, so only the integer at index 90 is left for unevaluatedItems, and
  // fails its type there.
  EXPECT_EQ(Describe(items, list), Lines{"type /90"});
}

// The map with key true has no JSON form; it fails only where a keyword judges it, while the true
// schema of "open" never looks inside.
TEST(Tree, NoJSONValueIsAFailureWhereItIsJudged) {
  jsonschema::Schema schema = CompileJSON(R"({"properties": {"judged": {"type": "object"}, "open": true}})");
  value::Map odd;
  odd.push_back({value::Value(true), value::Value(1)});
  value::Map document;
  document.push_back({value::Value("judged"), value::Value(odd)});
  document.push_back({value::Value("open"), value::Value(odd)});
  std::optional<Error> failure = schema.Validate(value::Value(document));
  ASSERT_TRUE(failure);
  auto leaves = Leaves(*failure);
  ASSERT_EQ(leaves.size(), 1u);
  EXPECT_EQ(leaves[0]->Kind, ErrorKind::kInvalidJSONType);
  EXPECT_EQ(leaves[0]->InstanceLocation, std::vector<std::string>{"judged"});
}

TEST(Tree, RefCycleFailsInsteadOfRecursingForever) {
  jsonschema::Schema schema = CompileJSON(R"({"$defs": {"a": {"$ref": "#/$defs/b"}, "b": {"$ref": "#/$defs/a"}},
                                              "$ref": "#/$defs/a"})");
  // a and b refer to each other with no keyword between, so both modes stop with a too-deep
  // failure instead of an endless walk.
  EXPECT_FALSE(schema.IsValid(ParseJSON("1")));
  std::optional<Error> failure = schema.Validate(ParseJSON("1"));
  ASSERT_TRUE(failure);
  EXPECT_EQ(Leaves(*failure).at(0)->Kind, ErrorKind::kTooDeep);

  // A recursive schema over a deeply nested (finite) value is judged as usual.
  jsonschema::Schema nested = CompileJSON(R"({"type": "array", "items": {"$ref": "#"}})");
  // Four hundred levels of nesting, each checked through "#", stay within the depth the validator
  // allows.
  std::string deep = std::string(400, '[') + std::string(400, ']');
  EXPECT_TRUE(nested.IsValid(ParseJSON(deep)));
  EXPECT_FALSE(nested.Validate(ParseJSON(deep)));
}

// A malformed schema may be refused by AddResource or by Compile, so each row records whichever
// error comes first and checks only part of its message.
TEST(Compile, RejectsMalformedSchemas) {
  struct Case {
    std::string_view Schema;
    std::string_view MessagePart;
  };
  const Case cases[] = {
      {R"({"pattern": "(a"})", "is no valid RE2 expression"},
      {R"({"patternProperties": {"[": {}}})", "is no valid RE2 expression"},
      {R"({"$ref": "#/$defs/missing"})", "cannot resolve $ref \"#/$defs/missing\""},
      {R"({"$ref": "other.json"})", "cannot resolve $ref"},
      {R"({"$ref": "#nowhere"})", "no anchor"},
      {R"({"minLength": -1})", "minLength must be a non-negative integer"},
      {R"({"minItems": 1.5})", "minItems must be a non-negative integer"},
      {R"({"type": "text"})", "unknown type \"text\""},
      {R"({"required": "a"})", "required must be an array of strings"},
      {R"({"multipleOf": 0})", "multipleOf must be greater than 0"},
      {R"({"allOf": []})", "allOf must be a non-empty array of schemas"},
      {R"({"properties": {"a": 1}})", "a schema must be an object or a boolean"},
      {R"({"$schema": "http://json-schema.org/draft-07/schema#"})", "unsupported $schema"},
  };
  for (const Case& c : cases) {
    jsonschema::Compiler compiler;
    std::string error;
    if (base::Status added = compiler.AddResource("https://x.test/s", ParseJSON(c.Schema)); !added) {
      error = added.error().Message();
    } else if (base::Result<jsonschema::Schema> schema = compiler.Compile("https://x.test/s"); !schema) {
      error = schema.error().Message();
    }
    EXPECT_NE(error.find(c.MessagePart), std::string::npos) << c.Schema << " gave: " << error;
  }
}

// Unknown keywords and extension members are ignored, and format is not checked: "not a date"
// passes as date-time.
TEST(Compile, IgnoresUnknownKeywordsAndFormats) {
  jsonschema::Schema schema = CompileJSON(R"({
      "$id": "https://schemas.dorv.dev/test/v1",
      "x-dorv-schema-revision": "1.0.0",
      "x-dorv-project-layout": {"schemas-directory": "schemas"},
      "title": "t", "description": "d", "$comment": "c", "examples": [1],
      "properties": {"when": {"type": "string", "format": "date-time"}}})");
  EXPECT_TRUE(schema.IsValid(ParseJSON(R"({"when": "not a date"})")));
  // Location gives the root schema's absolute location, with "#" after its $id.
  EXPECT_EQ(schema.Location(), "https://schemas.dorv.dev/test/v1#");
}

TEST(Compile, RefsAcrossResourcesOfOneCompiler) {
  jsonschema::Compiler compiler;
  ASSERT_TRUE(compiler.AddResource("https://x.test/shared", ParseJSON(R"({
      "$defs": {"name": {"$anchor": "name", "type": "string"}}})")));
  ASSERT_TRUE(compiler.AddResource("https://x.test/main", ParseJSON(R"({
      "properties": {"a": {"$ref": "shared#/$defs/name"}, "b": {"$ref": "shared#name"}}})")));
  base::Result<jsonschema::Schema> schema = compiler.Compile("https://x.test/main");
  ASSERT_TRUE(schema) << schema.error().Message();
  EXPECT_TRUE(schema->IsValid(ParseJSON(R"({"a": "s", "b": "t"})")));
  EXPECT_FALSE(schema->IsValid(ParseJSON(R"({"b": 1})")));
  // A URI already added cannot be added again.
  EXPECT_FALSE(compiler.AddResource("https://x.test/main", ParseJSON("{}")));
}

// Four threads judge the same compiled schema at once; each bad case must still give its two
// leaves (type /x and falseSchema /x).
TEST(Validate, ManyThreadsShareOneSchema) {
  jsonschema::Schema schema = CompileJSON(kKinds);
  value::Value good = ParseJSON(R"({"kind": "b", "name": "n", "q": "s"})");
  value::Value bad = ParseJSON(R"({"kind": "a", "name": "n", "x": 5})");
  std::vector<std::thread> threads;
  // Atomic because every thread counts into one shared variable.
  std::atomic<int> wrong{0};
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 500; ++i) {
        if (!schema.IsValid(good) || schema.IsValid(bad)) ++wrong;
        std::optional<Error> failure = schema.Validate(bad);
        if (!failure || Leaves(*failure).size() != 2) ++wrong;
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(wrong.load(), 0);
}

TEST(Validate, MultipleOfJudgesDecimals) {
  jsonschema::Schema cents = CompileJSON(R"({"multipleOf": 0.01})");
  // 19.99 counts as a multiple of 0.01 and 0.001 does not, as they would in decimal.
  EXPECT_TRUE(cents.IsValid(ParseJSON("19.99")));
  EXPECT_TRUE(cents.IsValid(ParseJSON("7")));
  EXPECT_FALSE(cents.IsValid(ParseJSON("0.001")));
  jsonschema::Schema three = CompileJSON(R"({"multipleOf": 3})");
  EXPECT_TRUE(three.IsValid(ParseJSON("-9")));
  EXPECT_TRUE(three.IsValid(ParseJSON("9.0")));
  // 1e308 is not a multiple of 3 and 3e300 is, as their decimal values give.
  EXPECT_FALSE(three.IsValid(ParseJSON("1e308")));
  EXPECT_TRUE(three.IsValid(ParseJSON("3e300")));
}

// An error and its causes in one text: every field the flattener reads.
std::string Written(const Error& e) {
  std::string out =
      std::string(jsonschema::KindName(e.Kind)) + " " + e.KeywordLocation + " " + e.AbsoluteKeywordLocation + " /";
  for (const std::string& token : e.InstanceLocation) out += token + "/";
  out += " " + e.Message() + " {";
  for (const Error& cause : e.Causes) out += Written(cause) + "; ";
  return out + "}";
}

// ValidateEach must pass the callback the root's causes one by one, in the order Validate keeps
// them under the root.
TEST(Validate, ValidateEachHandsOverTheRootsCausesInOrder) {
  struct Case {
    const char* Schema;
    const char* Instance;
  };
  const Case cases[] = {
      // several failures of the root schema, one of them through a $ref
      {R"({"$defs": {"s": {"type": "string"}}, "required": ["a"],
           "properties": {"b": {"$ref": "#/$defs/s"}, "c": {"minimum": 3}}})",
       R"({"b": 1, "c": 2})"},
      // failures of in-place subschemas reach the root one by one; a group stays one
      {R"({"$ref": "#/$defs/closed", "$defs": {"closed": {"unevaluatedProperties": false}},
           "allOf": [{"required": ["x", "y"]}, {"properties": {"a": {"type": "string"}}}]})",
       R"({"a": 1, "b": 2, "c": 3})"},
      {R"({"then": {"maxProperties": 1}, "if": true, "anyOf": [{"type": "string"}, {"required": ["z"]}]})",
       R"({"a": 1, "b": 2})"},
      {R"({"propertyNames": {"pattern": "^[a-z]$"}, "additionalProperties": false})", R"({"ab": 1, "c": 2})"},
      {"false", "1"},
      // valid: nothing is handed over
      {R"({"type": "object"})", "{}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Schema);
    jsonschema::Schema schema = CompileJSON(c.Schema);
    value::Value instance = ParseJSON(c.Instance);
    std::vector<std::string> whole;
    std::optional<Error> failure = schema.Validate(instance);
    if (failure)
      for (const Error& cause : failure->Causes) whole.push_back(Written(cause));
    std::vector<std::string> each;
    // The result is true for a valid instance, which also means no cause was passed.
    bool valid = schema.ValidateEach(instance, [&](const Error& cause) { each.push_back(Written(cause)); });
    EXPECT_EQ(valid, !failure);
    EXPECT_EQ(each, whole);
  }
}

}  // namespace
