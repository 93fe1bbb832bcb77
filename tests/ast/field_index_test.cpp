// FieldIndex answers what Field answers, for every key of a mapping read by the
// real YAML reader: the first pair with the key's text, scalar keys only.

#include "ast/field_index.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ast/node.h"
#include "case_name.h"
#include "parsed_yaml.h"

namespace {

using ast::testing::Parsed;

// The text a value node was written with (an alias's anchor name); nullopt for
// the absent node.
std::optional<std::string> Written(const ast::Node& value) {
  if (!value.Exists()) return std::nullopt;
  return std::string(value.Tree()->Text(value.Raw()));
}

struct Ask {
  std::string Key;
  std::optional<std::string> Value;  // as written; nullopt: no pair has the key
};

struct Case {
  std::string Name;
  std::string Yaml;
  std::string Under;  // the root's key holding the mapping; "" for the root
  std::vector<Ask> Asks;
};

class FieldIndexCases : public testing::TestWithParam<Case> {};

TEST_P(FieldIndexCases, AnswersAsFieldDoes) {
  const Case& c = GetParam();
  Parsed parsed(c.Yaml);
  ast::Node mapping = c.Under.empty() ? parsed.Document() : parsed.Document().Field(c.Under);
  ast::FieldIndex index(mapping);
  ast::FieldIndexes indexes;
  for (const Ask& ask : c.Asks) {
    SCOPED_TRACE("key \"" + ask.Key + "\"");
    ast::Node expected = mapping.Field(ask.Key);
    EXPECT_EQ(Written(expected), ask.Value);
    ast::Node found = index.Field(ask.Key);
    EXPECT_EQ(found, expected);
    EXPECT_EQ(found.Location(), expected.Location());
    EXPECT_EQ(index.HasField(ask.Key), expected.Exists());
    // Through the memo, twice: the second ask reads the index the first built.
    EXPECT_EQ(indexes.Field(mapping, ask.Key), expected);
    EXPECT_EQ(indexes.Field(mapping, ask.Key), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Mappings, FieldIndexCases,
    testing::Values(
        Case{"duplicate keys: the first wins",
             "a: first\nb: x\na: second\n",
             "",
             {{"a", "first"}, {"b", "x"}, {"c", {}}}},
        Case{"keys of the core schema's other tags, by their text",
             "1: int\ntrue: bool\n~: tilde\nnull: null\n!!str 2: str\n1.5: float\n",
             "",
             {{"1", "int"}, {"true", "bool"}, {"~", "tilde"}, {"null", "null"}, {"2", "str"}, {"1.5", "float"}}},
        Case{"empty keys: the first wins", "? \n: nothing\n'': quoted\n", "", {{"", "nothing"}, {"?", {}}}},
        Case{"keys that are no scalar are passed over",
             "? [x]\n: seq\n? {k: v}\n: map\nx: plain\n",
             "",
             {{"[x]", {}}, {"k", {}}, {"x", "plain"}}},
        Case{"an alias as a key is not its anchor's text",
             "anchor: &k name\n*k : aliased\nname: own\n",
             "",
             {{"name", "own"}, {"k", {}}, {"anchor", "name"}}},
        Case{"a merge key is the pair written, its mapping not followed",
             "base: &b {name: x}\nd: {<<: *b, kind: y}\n",
             "d",
             {{"<<", "b"}, {"name", {}}, {"kind", "y"}}},
        Case{"keys that differ in one byte or in length",
             "ab: 1\nac: 2\nabc: 3\na: 4\n",
             "",
             {{"ab", "1"}, {"ac", "2"}, {"abc", "3"}, {"a", "4"}, {"b", {}}, {"abcd", {}}}},
        Case{"an empty mapping", "m: {}\n", "m", {{"a", {}}, {"", {}}}},
        Case{"a scalar", "m: text\n", "m", {{"m", {}}, {"text", {}}}},
        Case{"a sequence", "m: [a, b]\n", "m", {{"a", {}}, {"0", {}}}},
        Case{"the absent node", "m: {a: 1}\n", "nowhere", {{"a", {}}, {"m", {}}}}),
    case_name::FromNameMember());

TEST(FieldIndex, ManyKeysWithRepeats) {
  // Every key twice, the second pair's value marked: the table grows past its
  // first size while the first pairs are kept.
  std::string yaml;
  for (int i = 0; i < 2000; ++i) yaml += "k" + std::to_string(i) + ": first\n";
  for (int i = 0; i < 2000; i += 7) yaml += "k" + std::to_string(i) + ": second\n";
  Parsed parsed(yaml);
  ast::Node root = parsed.Document();
  ast::FieldIndex index(root);
  for (int i = 0; i < 2001; ++i) {
    std::string key = "k" + std::to_string(i);
    ASSERT_EQ(index.Field(key), root.Field(key)) << key;
    if (i < 2000) {
      ASSERT_EQ(index.Field(key).Text(), "first") << key;
    }
  }
}

TEST(FieldIndexes, EachMappingItsOwnIndex) {
  Parsed parsed("a: {k: in-a}\nb: {k: in-b, j: only-b}\nc: text\n");
  ast::Node root = parsed.Document();
  ast::FieldIndexes indexes;
  EXPECT_EQ(indexes.Field(root.Field("a"), "k").Text(), "in-a");
  EXPECT_EQ(indexes.Field(root.Field("b"), "k").Text(), "in-b");
  EXPECT_FALSE(indexes.Field(root.Field("a"), "j").Exists());
  EXPECT_EQ(indexes.Field(root.Field("b"), "j").Text(), "only-b");
  EXPECT_FALSE(indexes.Field(root.Field("c"), "text").Exists());
  EXPECT_FALSE(indexes.Field(ast::Node(), "").Exists());
  EXPECT_EQ(indexes.Field(root, "b"), root.Field("b"));
}

TEST(FieldIndexes, IndexesKeepTheirAnswersAsTheMemoGrows) {
  std::string yaml;
  for (int i = 0; i < 100; ++i) yaml += "m" + std::to_string(i) + ": {k: v" + std::to_string(i) + "}\n";
  Parsed parsed(yaml);
  ast::Node root = parsed.Document();
  ast::FieldIndexes indexes;
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 100; ++i) {
      ast::Node mapping = root.Field("m" + std::to_string(i));
      ASSERT_EQ(indexes.Field(mapping, "k").Text(), "v" + std::to_string(i)) << round << " " << i;
    }
  }
}

TEST(FieldIndex, DefaultIndexesNothing) {
  ast::FieldIndex index;
  EXPECT_FALSE(index.HasField(""));
  EXPECT_FALSE(index.Field("a").Exists());
}

}  // namespace
