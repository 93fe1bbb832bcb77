/*
 * The tests cover parser::Locate and parser::Flatten together. Locate walks tokens down a YAML
 * node tree. Flatten turns a jsonschema::Error tree into diagnostics placed at nodes of that tree.
 * Document owns one parsed document and its root node. Leaf, Node, FalseSchema and EnumError build
 * error trees by hand. Show turns each diagnostic into a line that can be compared, and Shown
 * flattens against kModel while checking the fields every diagnostic shares. The last test checks
 * that the incremental Flattener produces what Flatten does.
 */
#include "parser/flatten.h"

#include <gtest/gtest.h>

#include <memory>

#include "yaml/reader.h"

namespace parser {
namespace {

using jsonschema::Error;
using jsonschema::ErrorKind;

// Every location in these tests must carry this file name, because diag::Location compares the
// file along with line and column.
constexpr char kPath[] = "model.dorv.yaml";

// One document held for the test's lifetime, with its root Node.
class Document {
 public:
  // Only the first document that ReadAll yields is kept.
  explicit Document(std::string_view text) {
    auto documents = yaml::ReadAll(text);
    EXPECT_TRUE(documents.ok());
    tree_ = std::move(documents->at(0));
    // The tree and path handed to NewNode are owned by this Document, so they last exactly as long
    // as root_.
    root_ = ast::NewNode(tree_->tree(), tree_->Root(), path_);
  }
  const ast::Node& Root() const { return root_; }

 private:
  std::string path_ = kPath;
  std::unique_ptr<yaml::Document> tree_;
  ast::Node root_;
};

// Line 1..8 of this document are the positions the tables point at.
constexpr char kModel[] =
    "kind: aggregate\n"  // 1
    "scope:\n"           // 2
    "  domain: shop\n"   // 3
    "items:\n"           // 4
    "  - first\n"        // 5
    "  - second\n"       // 6
    "foo: 1\n"           // 7
    "foo: 2\n";          // 8

// A token path from the root and the 1-based line and column of the node Locate should stop at.
struct LocateCase {
  std::vector<std::string> Tokens;
  int Line;
  int Column;
};

// In kModel, "scope" holds a mapping that starts at 3:3, which is where a missing key under it
// lands. Item "1" is "second" at 6:5. The items sequence starts at 5:3, so an index past the end,
// a negative index or a non-numeric token stops there. The scalar "aggregate" at 1:7 has no
// children to descend into.
TEST(LocateTest, WalksToTheValueOrItsDeepestExistingAncestor) {
  Document document(kModel);
  const LocateCase cases[] = {
      {{}, 1, 1},                    // the root
      {{"scope", "domain"}, 3, 11},  // the value itself
      {{"scope", "missing"}, 3, 3},  // the mapping holding the missing key
      {{"items", "1"}, 6, 5},        // an item by its index
      {{"items", "2"}, 5, 3},        // past the end: the sequence
      {{"items", "-1"}, 5, 3},       // no negative indexes
      {{"items", "x"}, 5, 3},        // a token that is no index stops at the sequence
      {{"kind", "deeper"}, 1, 7},    // a scalar has no children
      {{"foo"}, 7, 6},               // the first of repeated keys
  };
  for (const LocateCase& c : cases) {
    // Only the located node's position is compared, not the node itself.
    diag::Location at = Locate(document.Root(), c.Tokens).Location();
    EXPECT_EQ(at, (diag::Location{kPath, c.Line, c.Column})) << testing::PrintToString(c.Tokens);
  }
}

// With no root there is nothing to fall back to, so the result does not exist.
TEST(LocateTest, AbsentRootStaysAbsent) { EXPECT_FALSE(Locate(ast::Node(), {"a"}).Exists()); }

// A leaf error carries only its kind and the instance tokens that Flatten hands to Locate.
Error Leaf(ErrorKind kind, std::vector<std::string> where) {
  Error e;
  e.Kind = kind;
  e.InstanceLocation = std::move(where);
  return e;
}

// A combinator error carries only its causes and no instance location, like the nodes Flatten
// reports through.
Error Node(ErrorKind kind, std::vector<Error> causes) {
  Error e;
  e.Kind = kind;
  e.Causes = std::move(causes);
  return e;
}

// The keyword location decides whether a false schema becomes an unknown field; see the
// FalseSchema test below.
Error FalseSchema(std::string keywordLocation, std::vector<std::string> where) {
  Error e = Leaf(ErrorKind::kFalseSchema, std::move(where));
  e.KeywordLocation = std::move(keywordLocation);
  return e;
}

// Got is the offending value. Want holds the allowed values as one shared list value, which is
// what the enum message and the suggestion read.
Error EnumError(value::Value got, value::List allowed, std::vector<std::string> where) {
  Error e = Leaf(ErrorKind::kEnum, std::move(where));
  e.Got = std::move(got);
  e.Want = std::make_shared<const value::Value>(std::move(allowed));
  return e;
}

// A compact form of a diagnostic: "rule-name line:column message [notes]".
std::string Show(const diag::Diagnostic& d) {
  // The rule name is whatever follows the last '/'. For "dorv/structure/unknown-field" that is
  // "unknown-field". With no slash, rfind gives npos, npos + 1 wraps to 0, and the whole ID is
  // kept.
  std::string out = d.RuleID.substr(d.RuleID.rfind('/') + 1) + " " + std::to_string(d.Location.Line) + ":" +
                    std::to_string(d.Location.Column) + " " + d.Message;
  // Each related note adds its message and its own line:column in brackets.
  for (const diag::Related& note : d.Related) {
    out += " [" + note.Message + " " + std::to_string(note.Location.Line) + ":" + std::to_string(note.Location.Column) +
           "]";
  }
  return out;
}

// Each call parses kModel anew. It also checks that every diagnostic is an error in kPath with no
// documentation link.
std::vector<std::string> Shown(const Error& error) {
  Document document(kModel);
  std::vector<std::string> out;
  for (const diag::Diagnostic& d : Flatten(error, document.Root())) {
    EXPECT_EQ(d.Severity, diag::Severity::kError);
    EXPECT_EQ(d.Location.File, kPath);
    EXPECT_TRUE(d.DocumentationURL.empty());
    out.push_back(Show(d));
  }
  return out;
}

using Lines = std::vector<std::string>;

// A combinator with no causes yields nothing: it never reports for itself.
TEST(FlattenTest, CombinatorsReportOnlyThroughTheirCauses) {
  for (ErrorKind kind : {ErrorKind::kSchema, ErrorKind::kGroup, ErrorKind::kAllOf, ErrorKind::kAnyOf, ErrorKind::kOneOf,
                         ErrorKind::kNot}) {
    EXPECT_EQ(Shown(Node(kind, {})), Lines{}) << jsonschema::KindName(kind);
  }
  // Depth first, causes in order, through nested groups.
  Error tree = Node(ErrorKind::kSchema,
                    {Node(ErrorKind::kOneOf, {Node(ErrorKind::kGroup, {Leaf(ErrorKind::kRequired, {"scope"})}),
                                              Leaf(ErrorKind::kMinItems, {"items"})}),
                     FalseSchema("/unevaluatedProperties", {"foo"})});
  // This sets the missing key on the Required leaf, three levels down under Schema, OneOf and
  // Group.
  tree.Causes[0].Causes[0].Causes[0].Properties = {"boundedContext"};
  // The two counts fill in "got 2, want 3" in the minItems message.
  tree.Causes[0].Causes[1].GotCount = 2;
  tree.Causes[0].Causes[1].WantCount = 3;
  // The order follows the depth-first walk: required under scope (3:3), then minItems on items
  // (5:3), then the false schema on foo (7:6).
  EXPECT_EQ(Shown(tree),
            (Lines{"missing-required-field 3:3 missing required field \"boundedContext\"",
                   "constraint-violation 5:3 minItems: got 2, want 3", "unknown-field 7:6 unknown field \"foo\""}));
}

// Allowed types are listed in brackets and separated by spaces, in the order given.
TEST(FlattenTest, TypeMismatchListsTheAllowedTypes) {
  Error one = Leaf(ErrorKind::kType, {"scope", "domain"});
  one.WantTypes = {"object"};
  one.GotType = "string";
  Error two = Leaf(ErrorKind::kType, {"foo"});
  two.WantTypes = {"string", "null"};
  two.GotType = "number";
  EXPECT_EQ(Shown(Node(ErrorKind::kSchema, {one, two})),
            (Lines{"type-mismatch 3:11 expected [object], got string",
                   "type-mismatch 7:6 expected [string null], got number"}));
}

// An empty instance location means the root object. "foo" is placed at its first value, 7:6, and
// "merged" has no node, so it falls back to the object at 1:1.
TEST(FlattenTest, AdditionalPropertiesReportsEachKeyAtItsFirstValue) {
  Error e = Leaf(ErrorKind::kAdditionalProperties, {});
  e.Properties = {"foo", "merged"};
  // "merged" is not written in the document (it came through a merge key): the object stands for it.
  EXPECT_EQ(Shown(e), (Lines{"unknown-field 7:6 unknown field \"foo\"", "unknown-field 1:1 unknown field \"merged\""}));
}

// Only a keyword location ending in unevaluatedProperties or additionalProperties, with a key to
// name, becomes an unknown field named after the last instance token. With an empty instance
// location there is no key, so a plain false schema is reported at the root. "/properties/kind"
// closes no object, so it is reported at the value, 1:7.
TEST(FlattenTest, FalseSchemaIsAnUnknownFieldOnlyWhereItClosesAnObject) {
  EXPECT_EQ(Shown(FalseSchema("/allOf/4/then/unevaluatedProperties", {"scope"})),
            Lines{"unknown-field 3:3 unknown field \"scope\""});
  EXPECT_EQ(Shown(FalseSchema("/properties/scope/additionalProperties", {"scope", "domain"})),
            Lines{"unknown-field 3:11 unknown field \"domain\""});
  EXPECT_EQ(Shown(FalseSchema("/unevaluatedProperties", {})), Lines{"constraint-violation 1:1 false schema"});
  EXPECT_EQ(Shown(FalseSchema("/properties/kind", {"kind"})), Lines{"constraint-violation 1:7 false schema"});
}

// Each missing key gets its own diagnostic, all at the object's position, in the order given.
TEST(FlattenTest, RequiredReportsEveryMissingKeyAtTheObject) {
  Error e = Leaf(ErrorKind::kRequired, {"scope"});
  e.Properties = {"boundedContext", "aggregate"};
  EXPECT_EQ(Shown(e), (Lines{"missing-required-field 3:3 missing required field \"boundedContext\"",
                             "missing-required-field 3:3 missing required field \"aggregate\""}));
}

// Allowed texts are quoted with single quotes. "aggregat" is close enough to "aggregate" to add a
// suggestion note at the value's own position, 1:7.
TEST(FlattenTest, EnumSuggestsTheClosestAllowedText) {
  value::List kinds = {"domain", "aggregate", "event"};
  EXPECT_EQ(Shown(EnumError("aggregat", kinds, {"kind"})),
            Lines{"constraint-violation 1:7 value must be one of 'domain', 'aggregate', 'event' "
                  "[did you mean \"aggregate\"? 1:7]"});
  // Too far from every allowed value, not a text, or allowed values that are not all texts: no note.
  EXPECT_EQ(Shown(EnumError("zzzzzzzz", kinds, {"kind"})),
            Lines{"constraint-violation 1:7 value must be one of 'domain', 'aggregate', 'event'"});
  EXPECT_EQ(Shown(EnumError(int64_t{3}, kinds, {"kind"})),
            Lines{"constraint-violation 1:7 value must be one of 'domain', 'aggregate', 'event'"});
  // "evnt" is near "event", but the allowed list also holds a number, so no note is added. Numbers
  // are shown without quotes.
  EXPECT_EQ(Shown(EnumError("evnt", {"event", int64_t{1}}, {"kind"})),
            Lines{"constraint-violation 1:7 value must be one of 'event', 1"});
}

// PropertyNames reports through its Pattern cause, at that cause's location, 3:11.
TEST(FlattenTest, OtherKindsReportTheirCausesOrTheValidatorsMessage) {
  Error names = Leaf(ErrorKind::kPropertyNames, {"scope"});
  Error pattern = Leaf(ErrorKind::kPattern, {"scope", "domain"});
  pattern.Got = "Shop";
  pattern.Want = std::make_shared<const value::Value>("^[a-z]+$");
  names.Causes = {pattern};
  EXPECT_EQ(Shown(names), Lines{"constraint-violation 3:11 'Shop' does not match pattern '^[a-z]+$'"});

  Error minimum = Leaf(ErrorKind::kMinimum, {"foo"});
  minimum.Got = int64_t{0};
  minimum.Want = std::make_shared<const value::Value>(int64_t{1000});
  // The wanted 1000 is shown with digit grouping as "1,000".
  EXPECT_EQ(Shown(minimum), Lines{"constraint-violation 7:6 minimum: got 0, want 1,000"});
}

// The four causes flatten to six lines: two unknown fields, one missing field, one false schema,
// and two more unknown fields from the repeated error. Repeats are not merged.
TEST(FlattenTest, FlattenerAddingEachCauseGivesWhatFlattenGives) {
  Error unknown = Leaf(ErrorKind::kAdditionalProperties, {});
  unknown.Properties = {"foo", "kind"};
  Error missing = Leaf(ErrorKind::kRequired, {"scope"});
  missing.Properties = {"boundedContext"};
  Error tree = Node(ErrorKind::kSchema, {unknown, Node(ErrorKind::kAllOf, {Node(ErrorKind::kGroup, {missing})}),
                                         FalseSchema("/unevaluatedProperties", {"items"}), unknown});
  Lines whole = Shown(tree);
  ASSERT_EQ(whole.size(), 6u);

  Document document(kModel);
  // The one default diagnostic already in the vector must stay first and unchanged; Add only
  // appends after it.
  std::vector<diag::Diagnostic> out(1);  // what the caller holds already stays first
  Flattener flattener(document.Root(), out);
  // Adding each top-level cause separately must match flattening the whole Schema node, because
  // Schema reports only through its causes.
  for (const Error& cause : tree.Causes) flattener.Add(cause);
  ASSERT_EQ(out.size(), whole.size() + 1);
  EXPECT_TRUE(out[0].Message.empty());
  Lines added;
  for (size_t i = 1; i < out.size(); ++i) added.push_back(Show(out[i]));
  EXPECT_EQ(added, whole);
}

}  // namespace
}  // namespace parser
