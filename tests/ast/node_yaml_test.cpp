// Node over trees made by the real YAML reader.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ast/node.h"
#include "parsed_yaml.h"

namespace {

using ast::testing::Parsed;

TEST(NodeOverYaml, EmptyDocumentIsTheNullScalar) {
  Parsed parsed("---\n");
  // "---\n" gives one document whose root is an empty plain scalar, which the core schema resolves
  // to null.
  ASSERT_EQ(parsed.Size(), 1u);
  ast::Node node = parsed.Document();
  EXPECT_TRUE(node.Exists());
  EXPECT_EQ(node.Kind(), ast::NodeKind::kScalar);
  EXPECT_FALSE(node.Text().has_value());
  EXPECT_EQ(node.File(), "model.dorv.yaml");
}

TEST(NodeOverYaml, FirstKeyWins) {
  Parsed parsed("name: first\nkind: x\nname: second\n");
  ast::Node root = parsed.Document();
  EXPECT_TRUE(root.HasField("name"));
  EXPECT_EQ(root.Field("name").Text(), "first");
  EXPECT_EQ(root.Field("name").Location(), (diag::Location{"model.dorv.yaml", 1, 7}));
  EXPECT_EQ(root.Entries().size(), 3u);
}

TEST(NodeOverYaml, AliasIsANodeOfItsOwn) {
  Parsed parsed("base: &b\n  name: x\n  items: [1]\nuse: *b\n");
  ast::Node alias = parsed.Document().Field("use");
  EXPECT_TRUE(alias.Exists());
  EXPECT_EQ(alias.Kind(), ast::NodeKind::kUnknown);
  EXPECT_FALSE(alias.Text().has_value());
  EXPECT_TRUE(alias.Seq().empty());
  EXPECT_TRUE(alias.Entries().empty());
  EXPECT_FALSE(alias.Field("name").Exists());
  EXPECT_EQ(alias.Location(), (diag::Location{"model.dorv.yaml", 4, 6}));
}

TEST(NodeOverYaml, MergeKeyIsAnOrdinaryPair) {
  // The "<<" pair is not merged, so base's name does not appear in d, and the pair's value is the
  // unexpanded alias.
  Parsed parsed("base: &b {name: x}\nd:\n  <<: *b\n  kind: y\n");
  ast::Node d = parsed.Document().Field("d");
  EXPECT_FALSE(d.Field("name").Exists());
  EXPECT_TRUE(d.HasField("<<"));
  std::vector<ast::MapEntry> entries = d.Entries();
  ASSERT_EQ(entries.size(), 2u);
  // Its key is the scalar "<<", tagged "!!merge" and so not text.
  EXPECT_EQ(entries[0].Key.Tree()->Text(entries[0].Key.Raw()), "<<");
  EXPECT_EQ(entries[0].Key.Tree()->Tag(entries[0].Key.Raw()), "!!merge");
  EXPECT_FALSE(entries[0].Key.Text().has_value());
  EXPECT_EQ(entries[0].Value.Kind(), ast::NodeKind::kUnknown);
  EXPECT_EQ(entries[1].Key.Text(), "kind");
}

TEST(NodeOverYaml, TextAndIntFollowTheCoreSchema) {
  Parsed parsed(
      "yes: yes\nplain: 123\nquoted: '123'\nbool: true\nqbool: \"true\"\nnull: null\nfloat: 1.5\ndate: 2024-01-01\n"
      "seven: 7\nplus: +7\nqseven: '7'\nfloat7: 7.0\nhex: 0x7\nsep: 1_000\noctal: 010\nempty: ''\n");
  ast::Node root = parsed.Document();
  EXPECT_EQ(root.Field("yes").Text(), "yes");
  EXPECT_EQ(root.Field("quoted").Text(), "123");
  EXPECT_EQ(root.Field("qbool").Text(), "true");
  EXPECT_EQ(root.Field("empty").Text(), "");
  // Plain 123, true, null, 1.5, the date and 7 resolve to non-string tags, so Text() is empty,
  // while their quoted forms stay text.
  for (const char* notText : {"plain", "bool", "null", "float", "date", "seven"})
    EXPECT_FALSE(root.Field(notText).Text().has_value()) << notText;

  EXPECT_EQ(root.Field("seven").Int(), 7);
  EXPECT_EQ(root.Field("plus").Int(), 7);
  EXPECT_EQ(root.Field("octal").Int(), 10);
  // Int() needs an int-tagged scalar in plain decimal: quoted '7' is a string and 7.0 a float, and
  // 0x7 and 1_000 give no value.
  for (const char* notInt : {"qseven", "float7", "hex", "sep", "yes"})
    EXPECT_FALSE(root.Field(notInt).Int().has_value()) << notInt;
}

TEST(NodeOverYaml, SequencesAndPositions) {
  // The text after "---" is a second document, read separately and reached through Document(1).
  Parsed parsed("items:\n  - a\n  - {b: 1}\n---\nsecond: doc\n");
  ASSERT_EQ(parsed.Size(), 2u);
  ast::Node items = parsed.Document().Field("items");
  EXPECT_EQ(items.Kind(), ast::NodeKind::kSequence);
  EXPECT_EQ(items.SeqSize(), 2u);
  EXPECT_FALSE(items.At(-1).Exists());
  EXPECT_FALSE(items.At(2).Exists());
  EXPECT_EQ(items.At(0).Text(), "a");
  EXPECT_EQ(items.At(1).Location(), (diag::Location{"model.dorv.yaml", 3, 5}));
  EXPECT_EQ(items.At(1).Field("b").Int(), 1);
  EXPECT_EQ(parsed.Document(1).Field("second").Location(), (diag::Location{"model.dorv.yaml", 5, 9}));
}

}  // namespace
