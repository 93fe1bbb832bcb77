#include "yaml/reader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const yaml::RawNode* Content(const yaml::Document& document) { return document.Root()->children.at(0); }

TEST(StreamReader, ReadsOneDocumentAtATime) {
  const std::string text = "a: 1\n---\nb: 2\n--- \nc: 3\n";
  yaml::StreamReader reader(text);
  for (int line : {1, 2, 4}) {
    auto next = reader.Next();
    ASSERT_TRUE(next.ok()) << next.error().Message();
    ASSERT_NE(*next, nullptr);
    const yaml::RawNode* root = (*next)->Root();
    EXPECT_EQ(root->type, yaml::NodeType::Document);
    EXPECT_EQ(root->line, line);
    ASSERT_EQ(root->children.size(), 1u);
  }
  for (int i = 0; i < 2; ++i) {
    auto end = reader.Next();
    ASSERT_TRUE(end.ok());
    EXPECT_EQ(*end, nullptr);
  }
}

TEST(StreamReader, DocumentsBeforeAnErrorKeepTheirTrees) {
  const std::string text = "a: 1\n---\nb: 2\n---\nc: [1, 2\n---\nd: 4\n";
  yaml::StreamReader reader(text);
  auto first = reader.Next();
  auto second = reader.Next();
  ASSERT_TRUE(first.ok() && second.ok());
  EXPECT_EQ(Content(**first)->children.at(0)->value, "a");
  EXPECT_EQ(Content(**second)->children.at(0)->value, "b");
  auto third = reader.Next();
  ASSERT_FALSE(third.ok());
  EXPECT_EQ(third.error().Message(), "yaml: line 6: did not find expected ',' or ']'");
  // The error stays: the rest of the stream is not read.
  auto again = reader.Next();
  ASSERT_FALSE(again.ok());
  EXPECT_EQ(again.error().Message(), third.error().Message());
}

TEST(StreamReader, InvalidBytesLaterDoNotFailEarlierDocuments) {
  const std::string text = "a: 1\n---\nb: 2\n---\nc: \"\xff\"\n";
  yaml::StreamReader reader(text);
  EXPECT_TRUE(reader.Next().ok());
  EXPECT_TRUE(reader.Next().ok());
  auto third = reader.Next();
  ASSERT_FALSE(third.ok());
  EXPECT_EQ(third.error().Message(), "yaml: line 5: invalid leading UTF-8 octet");
}

struct ErrorCase {
  std::string text;
  std::string message;
};

TEST(StreamReader, ErrorTextsNameTheLineOfTheProblem) {
  const ErrorCase cases[] = {
      {"a: 1\nb: c: d\n", "yaml: line 2: mapping values are not allowed in this context"},
      // the problem's line (3), not the line where the mapping began (1)
      {"a:\n  b: 1\n c: 2\n", "yaml: line 3: did not find expected key"},
      {"key: value\n@bad\n", "yaml: line 2: found character that cannot start any token"},
      {"a: b\n\tc: d\n", "yaml: line 2: found a tab character that violates indentation"},
      {"- a\nb: c\n", "yaml: line 2: did not find expected '-' indicator"},
      // problems found at the end of the stream are on its last line
      {"x: 1\nb: [1, 2\n", "yaml: line 2: did not find expected ',' or ']'"},
      {"x: 1\r\ny: {\r\n", "yaml: line 2: did not find expected node content"},
      {"a: \"unterminated\n", "yaml: line 1: found unexpected end of stream"},
      {"%YAML 1.1\n%YAML 1.1\n---\na\n", "yaml: line 2: found duplicate %YAML directive"},
      {"a: 1\nb: \x01\n", "yaml: line 2: control characters are not allowed"},
      {"a: &x 1\nb: *y\n", "yaml: line 2: unknown anchor \"y\" referenced"},
      // UTF-16 input: libyaml gives no position for bad bytes there
      {std::string("\xff\xfe"
                   "a\0\n\0\x00\xd8",
                   8),
       "yaml: incomplete UTF-16 surrogate pair"},
  };
  for (const auto& c : cases) {
    auto documents = yaml::ReadAll(c.text);
    ASSERT_FALSE(documents.ok()) << c.text;
    EXPECT_EQ(documents.error().Message(), c.message) << c.text;
  }
}

TEST(StreamReader, EmptyStreamsAndEmptyDocuments) {
  for (std::string text : {"", "# only a comment\n", "\n\n"}) {
    auto documents = yaml::ReadAll(text);
    ASSERT_TRUE(documents.ok());
    EXPECT_TRUE(documents->empty()) << text;
  }
  // A file ending with "---" has one more, empty document: a null scalar.
  auto documents = yaml::ReadAll("a: 1\n---\n");
  ASSERT_TRUE(documents.ok());
  ASSERT_EQ(documents->size(), 2u);
  const yaml::RawNode* empty = Content(*(*documents)[1]);
  EXPECT_EQ(empty->type, yaml::NodeType::Scalar);
  EXPECT_EQ(empty->tag, "!!null");
  EXPECT_EQ(empty->value, "");
}

TEST(StreamReader, NodesCarryPositionsStylesAndAnchors) {
  const std::string text =
      "name: plain\n"
      "quoted: 'single'\n"
      "list:\n"
      "  - &first \"double\"\n"
      "  - *first\n"
      "text: |\n"
      "  literal\n"
      "fold: >\n"
      "  folded\n";
  auto documents = yaml::ReadAll(text);
  ASSERT_TRUE(documents.ok());
  const yaml::RawNode* map = Content(*documents->front());
  ASSERT_EQ(map->type, yaml::NodeType::Mapping);
  ASSERT_EQ(map->children.size(), 10u);
  const auto& c = map->children;
  EXPECT_EQ(c[1]->style, yaml::ScalarStyle::Plain);
  EXPECT_EQ(c[3]->style, yaml::ScalarStyle::SingleQuoted);
  EXPECT_EQ(c[7]->style, yaml::ScalarStyle::Literal);
  EXPECT_EQ(c[7]->value, "literal\n");
  EXPECT_EQ(c[9]->style, yaml::ScalarStyle::Folded);
  EXPECT_EQ((std::pair{c[4]->line, c[4]->column}), (std::pair{3, 1}));
  EXPECT_EQ((std::pair{c[3]->line, c[3]->column}), (std::pair{2, 9}));

  const yaml::RawNode* list = c[5];
  EXPECT_EQ((std::pair{list->line, list->column}), (std::pair{4, 3}));
  const yaml::RawNode* anchored = list->children.at(0);
  EXPECT_EQ(anchored->anchor, "first");
  EXPECT_EQ(anchored->style, yaml::ScalarStyle::DoubleQuoted);
  EXPECT_EQ((std::pair{anchored->line, anchored->column}), (std::pair{4, 5}));
  const yaml::RawNode* alias = list->children.at(1);
  EXPECT_EQ(alias->type, yaml::NodeType::Alias);
  EXPECT_EQ(alias->value, "first");
  EXPECT_EQ(alias->target, anchored);
  EXPECT_EQ((std::pair{alias->line, alias->column}), (std::pair{5, 5}));
}

TEST(StreamReader, AnAliasNamesTheLatestDefinition) {
  auto documents = yaml::ReadAll("- &a one\n- &a two\n- *a\n");
  ASSERT_TRUE(documents.ok());
  const auto& items = Content(*documents->front())->children;
  EXPECT_EQ(items[2]->target, items[1]);
  // Anchors belong to their document.
  auto split = yaml::ReadAll("- &a one\n---\n- *a\n");
  ASSERT_FALSE(split.ok());
  EXPECT_EQ(split.error().Message(), "yaml: line 3: unknown anchor \"a\" referenced");
}

TEST(StreamReader, NestingIsBounded) {
  // "- - - x": sequences nested in one line (deep flow nesting is slow in libyaml).
  auto nested = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "- ";
    return text + "x\n";
  };
  auto deepest = yaml::ReadAll(nested(yaml::kMaxDepth));
  ASSERT_TRUE(deepest.ok()) << deepest.error().Message();
  auto deeper = yaml::ReadAll(nested(yaml::kMaxDepth + 1));
  ASSERT_FALSE(deeper.ok());
  EXPECT_EQ(deeper.error().Message(),
            "yaml: line 1: document is nested more than " + std::to_string(yaml::kMaxDepth) + " levels deep");
}

}  // namespace
