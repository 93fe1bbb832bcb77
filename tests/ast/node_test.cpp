#include "ast/node.h"

#include <gtest/gtest.h>

namespace {

// Builds small trees by hand; the YAML reader's own tests cover real documents.
class Trees {
 public:
  yaml::RawNode* Scalar(std::string text, std::string tag, int line = 1, int column = 1) {
    auto* n = doc.NewNode();
    n->type = yaml::NodeType::Scalar;
    n->value = doc.Keep(text);
    n->tag = doc.Keep(tag);
    n->line = line;
    n->column = column;
    return n;
  }
  yaml::RawNode* Of(yaml::NodeType type, std::vector<const yaml::RawNode*> children) {
    auto* n = doc.NewNode();
    n->type = type;
    doc.SetChildren(n, children);
    n->line = 1;
    n->column = 1;
    return n;
  }
  yaml::Document doc;
  std::string file = "model.dorv.yaml";
};

TEST(Node, FieldFindsTheFirstKey) {
  Trees t;
  auto* map = t.Of(yaml::NodeType::Mapping, {t.Scalar("name", "!!str"), t.Scalar("first", "!!str", 2, 7),
                                             t.Scalar("name", "!!str"), t.Scalar("second", "!!str")});
  ast::Node node(map, &t.file);
  EXPECT_TRUE(node.HasField("name"));
  EXPECT_EQ(node.Field("name").Text(), "first");
  EXPECT_EQ(node.Field("name").Location(), (diag::Location{"model.dorv.yaml", 2, 7}));
  EXPECT_FALSE(node.Field("other").Exists());
}

TEST(Node, AbsentAndWrongKindsAreTotal) {
  Trees t;
  ast::Node absent;
  ast::Node scalar(t.Scalar("x", "!!str"), &t.file);
  ast::Node seq(t.Of(yaml::NodeType::Sequence, {t.Scalar("a", "!!str")}), &t.file);
  for (const ast::Node& n : {absent, scalar, seq}) {
    EXPECT_FALSE(n.Field("name").Exists());
    EXPECT_TRUE(n.Field("name").Location().IsZero());
    EXPECT_TRUE(n.Entries().empty());
  }
  EXPECT_EQ(absent.Kind(), ast::KindUnknown);
  EXPECT_EQ(absent.File(), "");
  EXPECT_FALSE(seq.At(-1).Exists());
  EXPECT_FALSE(seq.At(1).Exists());
  EXPECT_EQ(seq.At(0).Text(), "a");
  EXPECT_TRUE(scalar.Seq().empty());
}

TEST(Node, AliasIsNeitherTextNorContainer) {
  Trees t;
  auto* alias = t.doc.NewNode();
  alias->type = yaml::NodeType::Alias;
  alias->value = "anchor";
  ast::Node node(alias, &t.file);
  EXPECT_TRUE(node.Exists());
  EXPECT_EQ(node.Kind(), ast::KindUnknown);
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
    ast::Node node(t.Scalar(c.text, c.tag), &t.file);
    EXPECT_EQ(node.Text(), c.asText) << c.text << " " << c.tag;
    EXPECT_EQ(node.Int(), c.asInt) << c.text << " " << c.tag;
  }
}

TEST(Node, NewNodeUnwrapsTheDocument) {
  Trees t;
  auto* root = t.Scalar("", "!!null");
  auto* document = t.Of(yaml::NodeType::Document, {root});
  ast::Node node = ast::NewNode(document, &t.file);
  EXPECT_TRUE(node.Exists());
  EXPECT_EQ(node.Kind(), ast::KindScalar);
  EXPECT_FALSE(node.Text().has_value());
  EXPECT_FALSE(ast::NewNode(t.Of(yaml::NodeType::Document, {}), &t.file).Exists());
  EXPECT_EQ(ast::NewNode(t.Of(yaml::NodeType::Document, {}), &t.file).File(), "");
  EXPECT_FALSE(ast::NewNode(nullptr, &t.file).Exists());
}

TEST(Severity, TextOfEveryValue) {
  EXPECT_EQ(diag::SeverityText(diag::SeverityError), "error");
  EXPECT_EQ(diag::SeverityText(diag::SeverityWarning), "warning");
  EXPECT_EQ(diag::SeverityText(diag::SeverityInfo), "info");
  EXPECT_EQ(diag::SeverityText(diag::SeverityHint), "hint");
  EXPECT_EQ(diag::SeverityText(static_cast<diag::Severity>(7)), "unknown");
  EXPECT_EQ(diag::SeverityText(static_cast<diag::Severity>(-1)), "unknown");
}

}  // namespace
