// FieldIndex answers what Field answers, for every key of a mapping read by the
// real YAML reader: the first pair with the key's text, scalar keys only. Its
// text keys are the names Entries and Text give, each with Field's value.

#include "ast/field_index.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    EXPECT_EQ(indexes.HasField(mapping, ask.Key), expected.Exists());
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

// (name, its value as written), the names in the order TextFields gives them.
using Named = std::vector<std::pair<std::string, std::string>>;

// What TextFields is to give, read the slow way: the texts of the keys Entries
// gives, sorted and each once, with the value Field finds for each.
Named ByEntries(const ast::Node& mapping) {
  std::vector<std::string> texts;
  for (const ast::MapEntry& entry : mapping.Entries())
    if (std::optional<std::string_view> text = entry.Key.Text()) texts.emplace_back(*text);
  std::sort(texts.begin(), texts.end());
  texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
  Named named;
  for (const std::string& text : texts) named.emplace_back(text, Written(mapping.Field(text)).value_or("?"));
  return named;
}

struct TextFieldsCase {
  std::string Name;
  std::string Yaml;
  std::string Under;  // the root's key holding the mapping; "" for the root
  Named Fields;
};

class TextFieldsCases : public testing::TestWithParam<TextFieldsCase> {};

TEST_P(TextFieldsCases, TheTextKeysInByteOrderWithFieldsValues) {
  const TextFieldsCase& c = GetParam();
  Parsed parsed(c.Yaml);
  ast::Node mapping = c.Under.empty() ? parsed.Document() : parsed.Document().Field(c.Under);
  ast::FieldIndexes indexes;
  ast::FieldIndex index(mapping);
  for (const ast::FieldIndex* asked : std::vector<const ast::FieldIndex*>{&index, &indexes.Of(mapping)}) {
    Named named;
    for (const auto& [text, value] : asked->TextFields()) {
      EXPECT_EQ(value, mapping.Field(text)) << text;
      named.emplace_back(text, Written(value).value_or("?"));
    }
    EXPECT_EQ(named, c.Fields);
    EXPECT_EQ(named, ByEntries(mapping));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Mappings, TextFieldsCases,
    testing::Values(
        TextFieldsCase{"byte order, capitals first",
                       "b: 1\na: 2\nB: 3\naa: 4\n",
                       "",
                       {{"B", "3"}, {"a", "2"}, {"aa", "4"}, {"b", "1"}}},
        TextFieldsCase{"repeats once, with the first pair's value",
                       "a: first\nb: x\na: second\n",
                       "",
                       {{"a", "first"}, {"b", "x"}}},
        TextFieldsCase{"keys of the core schema's other tags are no names",
                       "1: int\ntrue: bool\n~: tilde\nnull: null\n!!str 2: str\n1.5: float\n!x tag: custom\n",
                       "",
                       {{"2", "str"}}},
        TextFieldsCase{"a name whose first pair is of another tag has that pair's value",
                       "1: int\nx: y\n'1': quoted\n'1': again\n",
                       "",
                       {{"1", "int"}, {"x", "y"}}},
        TextFieldsCase{"several such names, met out of order",
                       "2: b\n1: a\ntrue: t\n'1': c\n'2': d\n",
                       "",
                       {{"1", "a"}, {"2", "b"}}},
        TextFieldsCase{"keys that are no scalar are passed over",
                       "? [x]\n: seq\n? {k: v}\n: map\nx: plain\n",
                       "",
                       {{"x", "plain"}}},
        TextFieldsCase{"an alias as a key is no name", "anchor: &k name\n*k : aliased\n", "", {{"anchor", "name"}}},
        TextFieldsCase{"empty keys", "? \n: nothing\n'': quoted\n", "", {{"", "nothing"}}},
        TextFieldsCase{"an empty mapping", "m: {}\n", "m", {}}, TextFieldsCase{"a scalar", "m: text\n", "m", {}},
        TextFieldsCase{"a sequence", "m: [a, b]\n", "m", {}},
        TextFieldsCase{"the absent node", "m: {a: 1}\n", "nowhere", {}}),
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
  EXPECT_TRUE(index.TextFields().empty());
}

TEST(FieldIndexes, NoMappingHasTheIndexOfNoKey) {
  Parsed parsed("s: text\nq: [a]\n");
  ast::Node root = parsed.Document();
  ast::FieldIndexes indexes;
  for (const ast::Node& node : {root.Field("s"), root.Field("q"), root.Field("nowhere")}) {
    const ast::FieldIndex& index = indexes.Of(node);
    EXPECT_FALSE(index.HasField("a"));
    EXPECT_FALSE(index.HasField("text"));
    EXPECT_TRUE(index.TextFields().empty());
  }
  EXPECT_TRUE(indexes.HasField(root, "s"));
}

struct PropertyAsk {
  std::string Schema;  // the root's key holding the schema
  std::string Name;
  bool Declared;
};

// A schema's properties, as the field checks ask them: the memo of the values
// of several schemas' `properties` keys, asked in turn, answers as HasField
// does (the first `properties` pair counts, a list or an absent one declares
// nothing).
TEST(FieldIndexes, SchemasPropertiesAskedInTurnAnswerAsHasFieldDoes) {
  Parsed parsed(
      "declares: {type: object, properties: {a: {}, b: {}}}\n"
      "twice: {properties: {a: {}}, properties: {c: {}}}\n"
      "listed: {properties: [a]}\n"
      "bare: {type: object}\n"
      "text: a\n");
  const std::vector<PropertyAsk> asks = {
      {"declares", "a", true}, {"twice", "a", true},    {"declares", "c", false}, {"twice", "c", false},
      {"declares", "b", true}, {"listed", "a", false},  {"bare", "a", false},     {"text", "a", false},
      {"absent", "a", false},  {"declares", "", false}, {"declares", "a", true},  {"twice", "properties", false},
  };
  ast::FieldIndexes indexes;
  for (const PropertyAsk& ask : asks) {
    ast::Node properties = parsed.Document().Field(ask.Schema).Field("properties");
    EXPECT_EQ(properties.HasField(ask.Name), ask.Declared) << ask.Schema << " " << ask.Name;
    EXPECT_EQ(indexes.HasField(properties, ask.Name), ask.Declared) << ask.Schema << " " << ask.Name;
  }
}

}  // namespace
