#include "yaml/decode.h"

#include <gtest/gtest.h>

#include <string>

#include "yaml/reader.h"
#include "yaml/show.h"

namespace {

// Reads one document and decodes it; a read error fails the test.
base::Result<value::Value> DecodeText(const std::string& text) {
  auto documents = yaml::ReadAll(text);
  EXPECT_TRUE(documents.ok()) << documents.error().Message();
  if (!documents.ok()) return documents.error();
  EXPECT_EQ(documents->size(), 1u);
  return yaml::Decode(documents->front()->tree(), documents->front()->Root());
}

std::string Shown(const std::string& text) {
  auto decoded = DecodeText(text);
  return decoded.ok() ? yamltest::Show(*decoded) : "error: " + decoded.error().Message();
}

struct Case {
  std::string Text;
  std::string Expected;
};

TEST(Decode, AliasesAndMergeKeys) {
  const Case cases[] = {
      {"a: &x {k: 1}\nb: *x\n", R"({"a": {"k": 1}, "b": {"k": 1}})"},
      {"- &s text\n- *s\n", R"(["text", "text"])"},
      // keys written in the mapping win, wherever the merge key stands
      {"base: &b {x: 1, y: 2}\nd:\n  <<: *b\n  y: 3\n", R"({"base": {"x": 1, "y": 2}, "d": {"x": 1, "y": 3}})"},
      {"base: &b {x: 1, y: 2}\nd:\n  y: 3\n  <<: *b\n", R"({"base": {"x": 1, "y": 2}, "d": {"y": 3, "x": 1}})"},
      // among merged mappings the earlier one wins
      {"- &a {x: 1}\n- &b {x: 2, y: 2}\n- {<<: [*a, *b], z: 3}\n",
       R"([{"x": 1}, {"x": 2, "y": 2}, {"x": 1, "y": 2, "z": 3}])"},
      {"{<<: {a: 1}, b: 2}", R"({"a": 1, "b": 2})"},
      // a quoted "<<" is an ordinary key
      {"'<<': {a: 1}\n", R"({"<<": {"a": 1}})"},
      {"a: &m {x: 1}\nb: {<<: *m, <<: {y: 2}}\n", R"({"a": {"x": 1}, "b": {"x": 1, "y": 2}})"},
  };
  for (const auto& c : cases) EXPECT_EQ(Shown(c.Text), c.Expected) << c.Text;
}

TEST(Decode, KeepsWhatJsonCannotHold) {
  EXPECT_EQ(Shown("? [a, b]\n: 1\n1: x\n~: y\ntrue: z\n"), R"({["a", "b"]: 1, 1: "x", null: "y", true: "z"})");
  EXPECT_EQ(Shown("[.inf, -.inf, .nan, 1e999]"), "[+Inf, -Inf, NaN, +Inf]");
  EXPECT_EQ(Shown("when: 2024-01-01\n"), R"({"when": "2024-01-01"})");
  EXPECT_EQ(Shown("---\n"), "null");
  // A plain 1 is an integer key, a quoted one a text: two keys.
  EXPECT_EQ(Shown("1: a\n'1': b\n"), R"({1: "a", "1": "b"})");
}

// Twenty distinct keys k0 to k19, one a line. Here and below a leading letter is a
// char and a longer prefix is appended to: g++ 12 gives a false -Wrestrict on a
// literal + a temporary string.
std::string ManyKeys() {
  std::string text;
  for (int i = 0; i < 20; ++i) text += 'k' + std::to_string(i) + ": " + std::to_string(i) + "\n";
  return text;
}

TEST(Decode, Failures) {
  const Case cases[] = {
      {"a: 1\na: 2\n", "error: yaml: line 2: mapping key \"a\" already defined at line 1"},
      {"kind: x\nname: a\nspec:\n  name: b\n  name: c\n",
       "error: yaml: line 5: mapping key \"name\" already defined at line 4"},
      // keys are compared as decoded: a quoted and a plain a are one key
      {"a: 1\n\"a\": 2\n", "error: yaml: line 2: mapping key \"a\" already defined at line 1"},
      {"? [x]\n: 1\n? [x]\n: 2\n", "error: yaml: line 3: mapping key already defined at line 1"},
      // the first repeat in document order, named at its first occurrence; in a
      // small mapping and in one of many keys alike
      {"a: 1\nb: 2\nc: 3\nb: 4\na: 5\n", "error: yaml: line 4: mapping key \"b\" already defined at line 2"},
      {ManyKeys() + "k3: again\n", "error: yaml: line 21: mapping key \"k3\" already defined at line 4"},
      {"d: {<<: 1}\n", "error: yaml: line 1: map merge requires map or sequence of maps as the value"},
      {"d: {<<: [{a: 1}, 2]}\n", "error: yaml: line 1: map merge requires map or sequence of maps as the value"},
      {"a: &x [*x]\n", "error: yaml: line 1: anchor \"x\" value contains itself"},
      {"a: &x {k: {j: *x}}\n", "error: yaml: line 1: anchor \"x\" value contains itself"},
      {"a: &x {<<: *x}\n", "error: yaml: line 1: anchor \"x\" value contains itself"},
  };
  for (const auto& c : cases) EXPECT_EQ(Shown(c.Text), c.Expected) << c.Text;
}

TEST(Decode, FailureCarriesThePositionOfTheNode) {
  auto decoded = DecodeText("a: 1\nb:\n  c: 1\n  c: !!int x\n");
  ASSERT_FALSE(decoded.ok());
  const auto* detail = decoded.error().As<yaml::DecodeError>();
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->Line, 4);
  EXPECT_EQ(detail->Column, 3);
}

TEST(Decode, AliasToAnUndefinedAnchorInAHandBuiltTree) {
  yaml::TreeBuilder builder;
  uint32_t alias = builder.Add(yaml::NodeType::kAlias, 3, 7);
  builder.SetAlias(alias, "missing", yaml::TreeBuilder::kNoTarget);
  auto tree = builder.Finish();
  auto decoded = yaml::Decode(*tree, tree->At(alias));
  ASSERT_FALSE(decoded.ok());
  EXPECT_EQ(decoded.error().Message(), "yaml: line 3: unknown anchor \"missing\" referenced");
}

// Nine levels of ten aliases would expand to 10^9 nodes.
std::string BillionLaughs() {
  std::string text = "a0: &a0 [lol, lol, lol, lol, lol, lol, lol, lol, lol, lol]\n";
  for (int level = 1; level <= 9; ++level) {
    const std::string prev = std::string("*a").append(std::to_string(level - 1));
    text += 'a' + std::to_string(level) + ": &a" + std::to_string(level) + " [";
    for (int i = 0; i < 10; ++i) text += (i ? ", " : "") + prev;
    text += "]\n";
  }
  return text;
}

TEST(Decode, AliasExpansionIsBounded) {
  auto decoded = DecodeText(BillionLaughs());
  ASSERT_FALSE(decoded.ok());
  EXPECT_EQ(decoded.error().Message(),
            "yaml: line 6: document contains excessive aliasing (more than 1000000 nodes through aliases)");
  // Moderate sharing stays well within the bound: 10^4 leaves.
  std::string text = BillionLaughs();
  text.resize(text.find("a5:"));
  auto shared = DecodeText(text);
  ASSERT_TRUE(shared.ok()) << shared.error().Message();
  EXPECT_EQ(shared->AsMap().size(), 5u);
}

// "- - - x": sequences nested in one line (deep flow nesting is slow in libyaml).
std::string NestedSequences(int depth, const std::string& leaf) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "- ";
  return text + leaf + "\n";
}

TEST(Decode, NestingIsBounded) {
  // As deep as the reader allows decodes without exhausting the stack.
  EXPECT_TRUE(DecodeText(NestedSequences(yaml::kMaxDepth, "x")).ok());
  yaml::TreeBuilder builder;
  uint32_t inner = builder.Add(yaml::NodeType::kScalar, 1, 1);
  builder.SetText(inner, "leaf");
  for (int i = 0; i < yaml::kMaxDepth; ++i) {
    uint32_t map = builder.Add(yaml::NodeType::kMapping, 1, 1);
    uint32_t key = builder.Add(yaml::NodeType::kScalar, 1, 1);
    builder.SetText(key, "k");
    uint32_t children[] = {key, inner};
    builder.SetChildren(map, children);
    inner = map;
  }
  auto tree = builder.Finish();
  EXPECT_TRUE(yaml::Decode(*tree, tree->At(inner)).ok());

  // Aliases can nest a tree deeper than it was written.
  int half = yaml::kMaxDepth / 2 + 1;
  std::string text = "a: &x\n" + NestedSequences(half, "1") + "b:\n" + NestedSequences(half, "*x");
  auto decoded = DecodeText(text);
  ASSERT_FALSE(decoded.ok());
  EXPECT_EQ(decoded.error().Message(),
            "yaml: line 2: document is nested more than " + std::to_string(yaml::kMaxDepth) + " levels deep");
}

}  // namespace
