/*
 * Checks ast::Node against small YAML trees built by hand with yaml::TreeBuilder: key lookup,
 * results on absent and wrongly shaped nodes, aliases, how a scalar's tag decides whether Text()
 * or Int() gives a value, and how NewNode unwraps a document. Trees adds nodes by index and turns
 * the builder into a shared tree on the first Raw() or Node() call. Every node must therefore be
 * added before any node is read. The last test covers diag::SeverityText.
 */
#include "ast/node.h"

#include <gtest/gtest.h>

namespace {

// Builds small trees by hand; the YAML reader's own tests cover real documents.
// Nodes are named by index until Node() finishes the tree.
class Trees {
 public:
  uint32_t Scalar(std::string text, std::string tag, int line = 1, int column = 1) {
    uint32_t n = Builder.Add(yaml::NodeType::kScalar, line, column);
    Builder.SetText(n, text);
    Builder.SetTag(n, tag);
    return n;
  }
  uint32_t Of(yaml::NodeType type, std::vector<uint32_t> children) {
    uint32_t n = Builder.Add(type, 1, 1);
    Builder.SetChildren(n, children);
    return n;
  }
  const yaml::RawNode* Raw(uint32_t n) {
    // Finish() runs only once, so nodes added after the first read are not in Tree; each test
    // builds its whole tree before reading any node.
    if (!Tree) Tree = Builder.Finish();
    return Tree->At(n);
  }
  ast::Node Node(uint32_t n) {
    const yaml::RawNode* raw = Raw(n);
    return ast::Node(Tree.get(), raw, File);
  }

  yaml::TreeBuilder Builder;
  std::shared_ptr<const yaml::Tree> Tree;
  std::string File = "model.dorv.yaml";
};

TEST(Node, FieldFindsTheFirstKey) {
  Trees t;
  uint32_t map = t.Of(yaml::NodeType::kMapping, {t.Scalar("name", "!!str"), t.Scalar("first", "!!str", 2, 7),
                                                 t.Scalar("name", "!!str"), t.Scalar("second", "!!str")});
  ast::Node node = t.Node(map);
  EXPECT_TRUE(node.HasField("name"));
  EXPECT_EQ(node.Field("name").Text(), "first");
  // The location joins the line and column given to Scalar with the file name that Trees holds.
  EXPECT_EQ(node.Field("name").Location(), (diag::Location{"model.dorv.yaml", 2, 7}));
  EXPECT_FALSE(node.Field("other").Exists());
}

TEST(Node, FieldMatchesTheWholeKeyByteForByte) {
  Trees t;
  // Each earlier key differs from "name" in one way: a missing byte, one changed byte, letter
  // case, or being empty. Only the fifth pair's key matches, so a prefix or case-insensitive
  // compare would return an earlier value.
  uint32_t map =
      t.Of(yaml::NodeType::kMapping,
           {t.Scalar("nam", "!!str"), t.Scalar("short", "!!str"), t.Scalar("nbme", "!!str"),
            t.Scalar("same length", "!!str"), t.Scalar("Name", "!!str"), t.Scalar("upper", "!!str"),
            t.Scalar("", "!!str"), t.Scalar("empty", "!!str"), t.Scalar("name", "!!int"), t.Scalar("found", "!!str")});
  ast::Node node = t.Node(map);
  EXPECT_EQ(node.Field("name").Text(), "found");  // a key's tag is not looked at
  EXPECT_EQ(node.Field("").Text(), "empty");
  EXPECT_EQ(node.Field("nam").Text(), "short");
  // A longer key that starts with a stored key "name" does not match it.
  EXPECT_FALSE(node.Field("names").Exists());
}

TEST(Node, AbsentAndWrongKindsAreTotal) {
  Trees t;
  ast::Node absent;
  uint32_t x = t.Scalar("x", "!!str");
  uint32_t s = t.Of(yaml::NodeType::kSequence, {t.Scalar("a", "!!str")});
  ast::Node scalar = t.Node(x);
  ast::Node seq = t.Node(s);
  // Field and Entries on an absent node, a scalar and a sequence all give empty results with a
  // zero location instead of failing.
  for (const ast::Node& n : {absent, scalar, seq}) {
    EXPECT_FALSE(n.Field("name").Exists());
    EXPECT_TRUE(n.Field("name").Location().IsZero());
    EXPECT_TRUE(n.Entries().empty());
  }
  EXPECT_EQ(absent.Kind(), ast::NodeKind::kUnknown);
  EXPECT_EQ(absent.File(), "");
  // At takes a signed index; -1 and one past the end both give the absent node.
  EXPECT_FALSE(seq.At(-1).Exists());
  EXPECT_FALSE(seq.At(1).Exists());
  EXPECT_EQ(seq.At(0).Text(), "a");
  EXPECT_TRUE(scalar.Seq().empty());
}

TEST(Node, AliasIsNeitherTextNorContainer) {
  Trees t;
  uint32_t alias = t.Builder.Add(yaml::NodeType::kAlias, 1, 1);
  // With kNoTarget the alias points at nothing, yet Node still reports it as existing, with
  // unknown kind and no text.
  t.Builder.SetAlias(alias, "anchor", yaml::TreeBuilder::kNoTarget);
  ast::Node node = t.Node(alias);
  EXPECT_TRUE(node.Exists());
  EXPECT_EQ(node.Kind(), ast::NodeKind::kUnknown);
  EXPECT_FALSE(node.Text().has_value());
  EXPECT_TRUE(node.Seq().empty());
}

struct ScalarCase {
  std::string Text;
  std::string Tag;
  std::optional<std::string_view> AsText;
  std::optional<int64_t> AsInt;
};

TEST(Node, TextAndIntFollowTheTag) {
  // Text() has a value only for "!!str" or an empty tag. Int() needs "!!int" and decimal digits
  // with an optional sign that fit int64. Leading zeros still read as decimal (010 is 10), one
  // past INT64_MAX gives no value, and hex and underscores are refused.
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
    // Each case gets a fresh Trees because a builder is finished once.
    Trees t;
    ast::Node node = t.Node(t.Scalar(c.Text, c.Tag));
    EXPECT_EQ(node.Text(), c.AsText) << c.Text << " " << c.Tag;
    EXPECT_EQ(node.Int(), c.AsInt) << c.Text << " " << c.Tag;
  }
}

TEST(Node, NewNodeUnwrapsTheDocument) {
  Trees t;
  uint32_t root = t.Scalar("", "!!null");
  uint32_t document = t.Of(yaml::NodeType::kDocument, {root});
  uint32_t empty = t.Of(yaml::NodeType::kDocument, {});
  const yaml::RawNode* documentNode = t.Raw(document);
  const yaml::RawNode* emptyNode = t.Raw(empty);
  // Given a document node, NewNode returns the document's single child, here the null scalar,
  // which exists but has no text.
  ast::Node node = ast::NewNode(*t.Tree, documentNode, t.File);
  EXPECT_TRUE(node.Exists());
  EXPECT_EQ(node.Kind(), ast::NodeKind::kScalar);
  EXPECT_FALSE(node.Text().has_value());
  // A document with no child, or a null pointer, gives the absent node, whose file name is empty.
  EXPECT_FALSE(ast::NewNode(*t.Tree, emptyNode, t.File).Exists());
  EXPECT_EQ(ast::NewNode(*t.Tree, emptyNode, t.File).File(), "");
  EXPECT_FALSE(ast::NewNode(*t.Tree, nullptr, t.File).Exists());
}

TEST(Severity, TextOfEveryValue) {
  EXPECT_EQ(diag::SeverityText(diag::Severity::kError), "error");
  EXPECT_EQ(diag::SeverityText(diag::Severity::kWarning), "warning");
  EXPECT_EQ(diag::SeverityText(diag::Severity::kInfo), "info");
  EXPECT_EQ(diag::SeverityText(diag::Severity::kHint), "hint");
  // Values outside the enum, above or below it, map to "unknown".
  EXPECT_EQ(diag::SeverityText(static_cast<diag::Severity>(7)), "unknown");
  EXPECT_EQ(diag::SeverityText(static_cast<diag::Severity>(-1)), "unknown");
}

}  // namespace
