#include "ast/node.h"

#include <gtest/gtest.h>

namespace {

// Builds small trees by hand; the YAML reader's own tests cover real documents.
// Nodes are named by index until Node() finishes the tree.
class Trees {
 public:
  uint32_t Scalar(std::string text, std::string tag, int line = 1, int column = 1) {
    uint32_t n = builder.Add(yaml::NodeType::Scalar, line, column);
    builder.SetText(n, text);
    builder.SetTag(n, tag);
    return n;
  }
  uint32_t Of(yaml::NodeType type, std::vector<uint32_t> children) {
    uint32_t n = builder.Add(type, 1, 1);
    builder.SetChildren(n, children);
    return n;
  }
  const yaml::RawNode* Raw(uint32_t n) {
    if (!tree) tree = builder.Finish();
    return tree->At(n);
  }
  ast::Node Node(uint32_t n) {
    const yaml::RawNode* raw = Raw(n);
    return ast::Node(tree.get(), raw, &file);
  }

  yaml::TreeBuilder builder;
  std::shared_ptr<const yaml::Tree> tree;
  std::string file = "model.dorv.yaml";
};

TEST(Node, FieldFindsTheFirstKey) {
  Trees t;
  uint32_t map = t.Of(yaml::NodeType::Mapping, {t.Scalar("name", "!!str"), t.Scalar("first", "!!str", 2, 7),
                                                t.Scalar("name", "!!str"), t.Scalar("second", "!!str")});
  ast::Node node = t.Node(map);
  EXPECT_TRUE(node.HasField("name"));
  EXPECT_EQ(node.Field("name").Text(), "first");
  EXPECT_EQ(node.Field("name").Location(), (diag::Location{"model.dorv.yaml", 2, 7}));
  EXPECT_FALSE(node.Field("other").Exists());
}

TEST(Node, FieldMatchesTheWholeKeyByteForByte) {
  Trees t;
  uint32_t map =
      t.Of(yaml::NodeType::Mapping,
           {t.Scalar("nam", "!!str"), t.Scalar("short", "!!str"), t.Scalar("nbme", "!!str"),
            t.Scalar("same length", "!!str"), t.Scalar("Name", "!!str"), t.Scalar("upper", "!!str"),
            t.Scalar("", "!!str"), t.Scalar("empty", "!!str"), t.Scalar("name", "!!int"), t.Scalar("found", "!!str")});
  ast::Node node = t.Node(map);
  EXPECT_EQ(node.Field("name").Text(), "found");  // a key's tag is not looked at
  EXPECT_EQ(node.Field("").Text(), "empty");
  EXPECT_EQ(node.Field("nam").Text(), "short");
  EXPECT_FALSE(node.Field("names").Exists());
}

TEST(Node, AbsentAndWrongKindsAreTotal) {
  Trees t;
  ast::Node absent;
  uint32_t x = t.Scalar("x", "!!str");
  uint32_t s = t.Of(yaml::NodeType::Sequence, {t.Scalar("a", "!!str")});
  ast::Node scalar = t.Node(x);
  ast::Node seq = t.Node(s);
  for (const ast::Node& n : {absent, scalar, seq}) {
    EXPECT_FALSE(n.Field("name").Exists());
    EXPECT_TRUE(n.Field("name").Location().IsZero());
    EXPECT_TRUE(n.Entries().empty());
  }
  EXPECT_EQ(absent.Kind(), ast::NodeKind::Unknown);
  EXPECT_EQ(absent.File(), "");
  EXPECT_FALSE(seq.At(-1).Exists());
  EXPECT_FALSE(seq.At(1).Exists());
  EXPECT_EQ(seq.At(0).Text(), "a");
  EXPECT_TRUE(scalar.Seq().empty());
}

TEST(Node, AliasIsNeitherTextNorContainer) {
  Trees t;
  uint32_t alias = t.builder.Add(yaml::NodeType::Alias, 1, 1);
  t.builder.SetAlias(alias, "anchor", yaml::TreeBuilder::kNoTarget);
  ast::Node node = t.Node(alias);
  EXPECT_TRUE(node.Exists());
  EXPECT_EQ(node.Kind(), ast::NodeKind::Unknown);
  EXPECT_FALSE(node.Text().has_value());
  EXPECT_TRUE(node.Seq().empty());
}

struct ScalarCase {
  std::string text;
  std::string tag;
  std::optional<std::string_view> asText;
  std::optional<int64_t> asInt;
};

TEST(Node, TextAndIntFollowTheTag) {
  const ScalarCase cases[] = {
      {"yes", "!!str", "yes", std::nullopt},
      {"123", "!!int", std::nullopt, 123},
      {"123", "!!str", "123", std::nullopt},
      {"+7", "!!int", std::nullopt, 7},
      {"010", "!!int", std::nullopt, 10},
      {"-9223372036854775808", "!!int", std::nullopt, INT64_MIN},
      {"9223372036854775808", "!!int", std::nullopt, std::nullopt},
      {"0x7", "!!int", std::nullopt, std::nullopt},
      {"1_000", "!!int", std::nullopt, std::nullopt},
      {"7.0", "!!float", std::nullopt, std::nullopt},
      {"", "!!null", std::nullopt, std::nullopt},
      {"", "", "", std::nullopt},
      {"true", "!!bool", std::nullopt, std::nullopt},
      {"2024-01-01", "!!timestamp", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    Trees t;
    ast::Node node = t.Node(t.Scalar(c.text, c.tag));
    EXPECT_EQ(node.Text(), c.asText) << c.text << " " << c.tag;
    EXPECT_EQ(node.Int(), c.asInt) << c.text << " " << c.tag;
  }
}

TEST(Node, NewNodeUnwrapsTheDocument) {
  Trees t;
  uint32_t root = t.Scalar("", "!!null");
  uint32_t document = t.Of(yaml::NodeType::Document, {root});
  uint32_t empty = t.Of(yaml::NodeType::Document, {});
  const yaml::RawNode* document_node = t.Raw(document);
  const yaml::RawNode* empty_node = t.Raw(empty);
  ast::Node node = ast::NewNode(*t.tree, document_node, &t.file);
  EXPECT_TRUE(node.Exists());
  EXPECT_EQ(node.Kind(), ast::NodeKind::Scalar);
  EXPECT_FALSE(node.Text().has_value());
  EXPECT_FALSE(ast::NewNode(*t.tree, empty_node, &t.file).Exists());
  EXPECT_EQ(ast::NewNode(*t.tree, empty_node, &t.file).File(), "");
  EXPECT_FALSE(ast::NewNode(*t.tree, nullptr, &t.file).Exists());
}

TEST(Severity, TextOfEveryValue) {
  EXPECT_EQ(diag::SeverityText(diag::Severity::Error), "error");
  EXPECT_EQ(diag::SeverityText(diag::Severity::Warning), "warning");
  EXPECT_EQ(diag::SeverityText(diag::Severity::Info), "info");
  EXPECT_EQ(diag::SeverityText(diag::Severity::Hint), "hint");
  EXPECT_EQ(diag::SeverityText(static_cast<diag::Severity>(7)), "unknown");
  EXPECT_EQ(diag::SeverityText(static_cast<diag::Severity>(-1)), "unknown");
}

}  // namespace
