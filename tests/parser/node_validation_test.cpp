// Validation over the node tree where it stands against validation over the
// decoded value: for documents with aliases, merge keys, numbers of every form
// and tagged scalars, the whole error tree must be the same.

#include <gtest/gtest.h>

#include <string>

#include "jsonschema/evaluate.h"
#include "parser/schemas.h"
#include "yaml/decode.h"
#include "yaml/node_value.h"
#include "yaml/reader.h"
#include "yaml/show.h"

namespace parser {
namespace {

// The schema applies most validation keywords once each, under its own property. The maximum of
// "bounded" is the largest int64, and the exclusive maximum of "ratio" lies beyond the int64
// range.
constexpr std::string_view kSchema = R"(
$id: https://schemas.dorv.dev/node-values/v1
type: object
properties:
  one: {const: 1}
  whole: {const: {a: 1, b: [1, 2.0], c: {d: x}}}
  pick: {enum: [core, 2, 2.5, null, true, {k: v}, [1, "2"]]}
  unique: {type: array, uniqueItems: true}
  bounded: {type: integer, minimum: -5, maximum: 9223372036854775807}
  ratio: {type: number, multipleOf: 0.5, exclusiveMaximum: 1.0e19, exclusiveMinimum: -1}
  text: {type: string, minLength: 3, maxLength: 10, pattern: "^[a-z0-9-]+$"}
  names: {type: object, propertyNames: {pattern: "^[a-z]+$", maxLength: 3}, additionalProperties: {type: integer}}
  strict:
    type: object
    properties: {x: {type: integer}, y: {type: [integer, "null"]}}
    required: [x, z]
    additionalProperties: false
  closed:
    type: object
    properties: {x: {}}
    dependentRequired: {x: [w]}
    allOf: [{properties: {w: {type: string}}}]
    unevaluatedProperties: false
  list:
    type: array
    prefixItems: [{type: string}]
    items: {type: integer}
    contains: {const: 3}
    maxContains: 1
    minItems: 2
    unevaluatedItems: false
  choice: {oneOf: [{type: string}, {type: integer}, {type: number, minimum: 0}]}
  either: {anyOf: [{type: boolean}, {type: "null"}, {type: object, required: [kind]}]}
  cond:
    if: {type: object, required: [kind]}
    then: {properties: {kind: {enum: [a, b]}}, minProperties: 2}
    else: {type: array, maxItems: 1}
  deep: {type: array, items: {type: array, items: {type: object, additionalProperties: {type: string}}}}
  never: {not: {type: string}}
  many: {type: object, maxProperties: 2, minProperties: 1}
)";

// A one-document YAML text and whether it should pass the schema.
struct Case {
  std::string_view Document;
  bool Valid;
};

// Each case targets a single keyword. Pairs show where decoding matters: hex, float-tagged and
// decimal forms of 1 all equal 1 while '1' does not. Aliases and merge keys count as their
// expansion, and an explicit key wins over a merged one. 9223372036854775808, one past the int64
// maximum, fails. Infinities and NaN fail "ratio". The last five cases give a root that is not an
// object.
const Case kCases[] = {
    {"one: 1\n", true},
    {"one: 1.0\n", true},
    {"one: !!float 1\n", true},
    {"one: '1'\n", false},
    {"one: 0x1\n", true},
    {"whole: {c: {d: x}, b: [1.0, 2], a: 1}\n", true},
    {"whole: {a: 1, b: [1, 2.0], c: {d: y}}\n", false},
    {"x: &c {d: x}\nwhole: {a: 1, b: [1, 2], c: *c}\n", true},
    {"whole: {<<: {a: 1, c: {d: x}}, b: [1, 2]}\n", true},
    {"whole: {<<: {a: 2}, a: 1, b: [1, 2], c: {d: x}}\n", true},
    {"pick: core\n", true},
    {"pick: 2.0\n", true},
    {"pick: '2'\n", false},
    {"pick: ~\n", true},
    {"pick: {k: v}\n", true},
    {"pick: [1, '2']\n", true},
    {"pick: [1, 2]\n", false},
    {"pick: 2024-01-01\n", false},
    {"unique: [1, 1.0]\n", false},
    {"unique: [{a: 1, b: 2}, {b: 2, a: 1}]\n", false},
    {"unique: [&x {a: 1}, *x]\n", false},
    {"unique: ['1', 1, true, 'true', ~, '']\n", true},
    {"unique: [[1, 2], [2, 1], {<<: {a: 1}}, {a: 1}]\n", false},
    {"bounded: 9223372036854775807\n", true},
    {"bounded: 9223372036854775808\n", false},
    {"bounded: -6\n", false},
    {"bounded: 3.0\n", true},
    {"bounded: 3.5\n", false},
    {"ratio: 2.5\n", true},
    {"ratio: 0.3\n", false},
    {"ratio: 123456789012345678901234567890\n", false},
    {"ratio: .inf\n", false},
    {"ratio: -.inf\n", false},
    {"ratio: .nan\n", false},
    {"ratio: -1\n", false},
    {"text: abc-1\n", true},
    {"text: \"123\"\n", true},
    {"text: 123\n", false},
    {"text: 2024-01-01\n", true},
    {"text: !!timestamp 2024-01-01\n", true},
    {"text: !!str 0x1F\n", false},
    {"text: !local UPPER case that is long\n", false},
    {"text: !!binary aGVsbG8=\n", false},
    {"text: \"\\u00e9\\u00e9\"\n", false},
    {"text: >\n  folded\n  text\n", false},
    {"names: {abc: 1, xy: 2}\n", true},
    {"names: {abcd: 1, Xy: '2', '1': 3}\n", false},
    {"names: {1: 1}\n", false},
    {"names: {~: 1, true: 2}\n", false},
    {"names: {? [a]\n : 1}\n", false},
    {"names: {<<: {zz: 1, yy: x}, zz: 2}\n", false},
    {"strict: {x: 1, z: 2}\n", false},
    {"strict: {x: 1.0, y: ~, z: 1}\n", false},
    {"strict: {y: 1.5, q: 1, r: 2}\n", false},
    {"base: &b {x: 1, q: 2}\nstrict: {<<: *b, z: 3}\n", false},
    {"closed: {x: 1, w: a}\n", true},
    {"closed: {x: 1}\n", false},
    {"closed: {x: 1, w: 2, v: 3, u: 4}\n", false},
    {"closed: {<<: [{x: 1}, {w: a, x: 2}], v: 1}\n", false},
    {"list: [a, 3]\n", true},
    {"list: [a, 3, 3]\n", false},
    {"list: [1, 2, x]\n", false},
    {"list: [a]\n", false},
    {"list: &l [a, 3]\nother: *l\n", true},
    {"choice: 1\n", false},
    {"choice: 1.5\n", true},
    {"choice: -1.5\n", false},
    {"choice: [1]\n", false},
    {"either: {kind: a}\n", true},
    {"either: {other: a}\n", false},
    {"either: yes\n", false},
    {"cond: {kind: c}\n", false},
    {"cond: {kind: a, more: 1}\n", true},
    {"cond: [1, 2]\n", false},
    {"cond: text\n", false},
    {"deep: [[{a: x}, {b: 1}], [], [{c: [1]}], 3]\n", false},
    {"deep: [[{<<: {a: 1}}]]\n", false},
    {"never: text\n", false},
    {"never: 1\n", true},
    {"many: {}\n", false},
    {"many: {a: 1, b: 2, c: 3}\n", false},
    {"many: {<<: {a: 1, b: 2}, c: 3}\n", false},
    {"many: {<<: {a: 1, b: 2}, a: 3}\n", true},
    {"1: x\n", false},
    {"one: 1\n2.5: y\n", false},
    {"- a\n- b\n", false},
    {"plain\n", false},
    {"~\n", false},
};

// The error tree with every field, one error a line, causes indented.
void Dump(const jsonschema::Error& e, const std::string& indent, std::string& out) {
  // Joins items with commas, with no comma before the first.
  auto join = [](const auto& items) {
    std::string text;
    for (const auto& item : items) text += (text.empty() ? "" : ",") + std::string(item);
    return text;
  };
  std::vector<std::string> indexes;
  for (int64_t i : e.Indexes) indexes.push_back(std::to_string(i));
  // Every field of the error is printed, so two trees differing in any single field dump
  // differently. A missing Want prints as "-".
  out += indent + std::string(jsonschema::KindName(e.Kind)) + " kw=" + e.KeywordLocation +
         " abs=" + e.AbsoluteKeywordLocation + " in=" + join(e.InstanceLocation) + " properties=" + join(e.Properties) +
         " property=" + e.Property + " want_types=" + join(e.WantTypes) + " got_type=" + e.GotType +
         " got=" + yamltest::Show(e.Got) + " want=" + (e.Want ? yamltest::Show(*e.Want) : "-") +
         " counts=" + std::to_string(e.GotCount) + "/" + std::to_string(e.WantCount) + " indexes=" + join(indexes) +
         " message=" + e.Message() + "\n";
  // Each level of causes is indented two more spaces.
  for (const jsonschema::Error& cause : e.Causes) Dump(cause, indent + "  ", out);
}

// No error means the value is valid.
std::string Dumped(const std::optional<jsonschema::Error>& e) {
  if (!e) return "valid";
  std::string out;
  Dump(*e, "", out);
  return out;
}

TEST(NodeValidation, GivesTheErrorTreeOfTheDecodedValue) {
  // CompileSchema yields a pair, and the compiled schema is its second member.
  auto compiled = CompileSchema(kSchema);
  ASSERT_TRUE(compiled.ok()) << compiled.error().Message();
  const jsonschema::Schema& schema = compiled->second;
  for (const Case& c : kCases) {
    auto documents = yaml::ReadAll(c.Document);
    ASSERT_TRUE(documents.ok()) << c.Document << documents.error().Message();
    // Each case must hold exactly one document, because only the first is validated.
    ASSERT_EQ(documents->size(), 1u) << c.Document;
    const yaml::Tree& tree = (*documents)[0]->tree();
    const yaml::RawNode* root = (*documents)[0]->Root();
    base::Result<value::Value> decoded = yaml::Decode(tree, root);
    ASSERT_TRUE(decoded.ok()) << c.Document << decoded.error().Message();
    // Both Decode and CheckDecodable must accept the document, so both validation paths see the
    // same data.
    ASSERT_TRUE(yaml::CheckDecodable(tree, root).ok()) << c.Document;

    yaml::NodeValues values(tree);
    // The instance is the root node as it stands, not a decoded copy, read through NodeValues over
    // the tree.
    yaml::NodeValue instance = values.Of(root);
    // The error tree from the decoded value is the reference the node-based tree must match field
    // for field.
    std::string overValues = Dumped(schema.Validate(*decoded));
    EXPECT_EQ(Dumped(schema.Validate(instance)), overValues) << c.Document;
    // Both forms must also agree with the expected outcome. The reference dump is printed on
    // failure to show the errors found.
    EXPECT_EQ(schema.IsValid(instance), c.Valid) << c.Document << overValues;
    EXPECT_EQ(schema.IsValid(*decoded), c.Valid) << c.Document << overValues;
  }
}

}  // namespace
}  // namespace parser
