#include "parser/flatten.h"

#include <gtest/gtest.h>

#include <memory>

#include "yaml/reader.h"

namespace parser {
namespace {

using jsonschema::Error;
using jsonschema::ErrorKind;

constexpr char kPath[] = "model.dorv.yaml";

// One document held for the test's lifetime, with its root Node.
class Document {
 public:
  explicit Document(std::string_view text) {
    auto documents = yaml::ReadAll(text);
    EXPECT_TRUE(documents.ok());
    tree_ = std::move(documents->at(0));
    root_ = ast::NewNode(*tree_, &path_);
  }
  const ast::Node& root() const { return root_; }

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

struct LocateCase {
  std::vector<std::string> tokens;
  int line;
  int column;
};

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
    diag::Location at = locate(document.root(), c.tokens).Location();
    EXPECT_EQ(at, (diag::Location{kPath, c.line, c.column})) << testing::PrintToString(c.tokens);
  }
}

TEST(LocateTest, AbsentRootStaysAbsent) { EXPECT_FALSE(locate(ast::Node(), {"a"}).Exists()); }

Error leaf(ErrorKind kind, std::vector<std::string> where) {
  Error e;
  e.kind = kind;
  e.instance_location = std::move(where);
  return e;
}

Error node(ErrorKind kind, std::vector<Error> causes) {
  Error e;
  e.kind = kind;
  e.causes = std::move(causes);
  return e;
}

Error falseSchema(std::string keyword_location, std::vector<std::string> where) {
  Error e = leaf(ErrorKind::kFalseSchema, std::move(where));
  e.keyword_location = std::move(keyword_location);
  return e;
}

Error enumError(value::Value got, value::List allowed, std::vector<std::string> where) {
  Error e = leaf(ErrorKind::kEnum, std::move(where));
  e.got = std::move(got);
  e.want = std::make_shared<const value::Value>(std::move(allowed));
  return e;
}

// A compact form of a diagnostic: "rule-name line:column message [notes]".
std::string show(const diag::Diagnostic& d) {
  std::string out = d.RuleID.substr(d.RuleID.rfind('/') + 1) + " " + std::to_string(d.Location.Line) + ":" +
                    std::to_string(d.Location.Column) + " " + d.Message;
  for (const diag::Related& note : d.Related) {
    out += " [" + note.Message + " " + std::to_string(note.Location.Line) + ":" + std::to_string(note.Location.Column) +
           "]";
  }
  return out;
}

std::vector<std::string> shown(const Error& error) {
  Document document(kModel);
  std::vector<std::string> out;
  for (const diag::Diagnostic& d : flatten(error, document.root())) {
    EXPECT_EQ(d.Severity, diag::Severity::Error);
    EXPECT_EQ(d.Location.File, kPath);
    EXPECT_TRUE(d.DocumentationURL.empty());
    out.push_back(show(d));
  }
  return out;
}

using Lines = std::vector<std::string>;

TEST(FlattenTest, CombinatorsReportOnlyThroughTheirCauses) {
  for (ErrorKind kind : {ErrorKind::kSchema, ErrorKind::kGroup, ErrorKind::kAllOf, ErrorKind::kAnyOf, ErrorKind::kOneOf,
                         ErrorKind::kNot}) {
    EXPECT_EQ(shown(node(kind, {})), Lines{}) << jsonschema::KindName(kind);
  }
  // Depth first, causes in order, through nested groups.
  Error tree = node(ErrorKind::kSchema,
                    {node(ErrorKind::kOneOf, {node(ErrorKind::kGroup, {leaf(ErrorKind::kRequired, {"scope"})}),
                                              leaf(ErrorKind::kMinItems, {"items"})}),
                     falseSchema("/unevaluatedProperties", {"foo"})});
  tree.causes[0].causes[0].causes[0].properties = {"boundedContext"};
  tree.causes[0].causes[1].got_count = 2;
  tree.causes[0].causes[1].want_count = 3;
  EXPECT_EQ(shown(tree),
            (Lines{"missing-required-field 3:3 missing required field \"boundedContext\"",
                   "constraint-violation 5:3 minItems: got 2, want 3", "unknown-field 7:6 unknown field \"foo\""}));
}

TEST(FlattenTest, TypeMismatchListsTheAllowedTypes) {
  Error one = leaf(ErrorKind::kType, {"scope", "domain"});
  one.want_types = {"object"};
  one.got_type = "string";
  Error two = leaf(ErrorKind::kType, {"foo"});
  two.want_types = {"string", "null"};
  two.got_type = "number";
  EXPECT_EQ(shown(node(ErrorKind::kSchema, {one, two})),
            (Lines{"type-mismatch 3:11 expected [object], got string",
                   "type-mismatch 7:6 expected [string null], got number"}));
}

TEST(FlattenTest, AdditionalPropertiesReportsEachKeyAtItsFirstValue) {
  Error e = leaf(ErrorKind::kAdditionalProperties, {});
  e.properties = {"foo", "merged"};
  // "merged" is not written in the document (it came through a merge key): the object stands for it.
  EXPECT_EQ(shown(e), (Lines{"unknown-field 7:6 unknown field \"foo\"", "unknown-field 1:1 unknown field \"merged\""}));
}

TEST(FlattenTest, FalseSchemaIsAnUnknownFieldOnlyWhereItClosesAnObject) {
  EXPECT_EQ(shown(falseSchema("/allOf/4/then/unevaluatedProperties", {"scope"})),
            Lines{"unknown-field 3:3 unknown field \"scope\""});
  EXPECT_EQ(shown(falseSchema("/properties/scope/additionalProperties", {"scope", "domain"})),
            Lines{"unknown-field 3:11 unknown field \"domain\""});
  EXPECT_EQ(shown(falseSchema("/unevaluatedProperties", {})), Lines{"constraint-violation 1:1 false schema"});
  EXPECT_EQ(shown(falseSchema("/properties/kind", {"kind"})), Lines{"constraint-violation 1:7 false schema"});
}

TEST(FlattenTest, RequiredReportsEveryMissingKeyAtTheObject) {
  Error e = leaf(ErrorKind::kRequired, {"scope"});
  e.properties = {"boundedContext", "aggregate"};
  EXPECT_EQ(shown(e), (Lines{"missing-required-field 3:3 missing required field \"boundedContext\"",
                             "missing-required-field 3:3 missing required field \"aggregate\""}));
}

TEST(FlattenTest, EnumSuggestsTheClosestAllowedText) {
  value::List kinds = {"domain", "aggregate", "event"};
  EXPECT_EQ(shown(enumError("aggregat", kinds, {"kind"})),
            Lines{"constraint-violation 1:7 value must be one of 'domain', 'aggregate', 'event' "
                  "[did you mean \"aggregate\"? 1:7]"});
  // Too far from every allowed value, not a text, or allowed values that are not all texts: no note.
  EXPECT_EQ(shown(enumError("zzzzzzzz", kinds, {"kind"})),
            Lines{"constraint-violation 1:7 value must be one of 'domain', 'aggregate', 'event'"});
  EXPECT_EQ(shown(enumError(int64_t{3}, kinds, {"kind"})),
            Lines{"constraint-violation 1:7 value must be one of 'domain', 'aggregate', 'event'"});
  EXPECT_EQ(shown(enumError("evnt", {"event", int64_t{1}}, {"kind"})),
            Lines{"constraint-violation 1:7 value must be one of 'event', 1"});
}

TEST(FlattenTest, OtherKindsReportTheirCausesOrTheValidatorsMessage) {
  Error names = leaf(ErrorKind::kPropertyNames, {"scope"});
  Error pattern = leaf(ErrorKind::kPattern, {"scope", "domain"});
  pattern.got = "Shop";
  pattern.want = std::make_shared<const value::Value>("^[a-z]+$");
  names.causes = {pattern};
  EXPECT_EQ(shown(names), Lines{"constraint-violation 3:11 'Shop' does not match pattern '^[a-z]+$'"});

  Error minimum = leaf(ErrorKind::kMinimum, {"foo"});
  minimum.got = int64_t{0};
  minimum.want = std::make_shared<const value::Value>(int64_t{1000});
  EXPECT_EQ(shown(minimum), Lines{"constraint-violation 7:6 minimum: got 0, want 1,000"});
}

}  // namespace
}  // namespace parser
