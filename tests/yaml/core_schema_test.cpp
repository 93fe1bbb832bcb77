/*
 * Checks how the reader resolves scalar and collection tags under the YAML core schema, and how
 * yaml::Decode turns each tag into a value. OneDocument reads a text, keeps its tree alive and
 * exposes the content node. Each test then looks at that node's resolved tag, its decoded value as
 * printed by yamltest::Show, or the error Decode returns. Failures must carry a yaml::DecodeError
 * detail besides the message.
 */
#include "yaml/core_schema.h"

#include <gtest/gtest.h>

#include "yaml/decode.h"
#include "yaml/reader.h"
#include "yaml/show.h"

namespace {

// The root node of a one-document stream; the test keeps the document alive.
struct OneDocument {
  // Reads the whole text as a stream. Root stays null unless reading succeeds with exactly one
  // document, and callers assert on that before use.
  explicit OneDocument(std::string text) : Text(std::move(text)) {
    yaml::Stream stream = yaml::ReadStream(this->Text);
    // The streamed message, which dereferences Error, is evaluated only when the expectation
    // fails, that is only when Error is set.
    EXPECT_FALSE(stream.Error) << this->Text << ": " << stream.Error->Message();
    // Tree is taken before the checks, so the shared pointer outlives this constructor and raw
    // node pointers into it stay valid.
    Tree = stream.Tree;
    if (stream.Error || Tree->Documents().size() != 1) return;
    // A document node's first child is its content: for "a: 1" that is the mapping, for "---" the
    // empty scalar.
    Root = Tree->Child(Tree->Document(0), 0);
  }
  std::string_view Tag(const yaml::RawNode* node) const { return Tree->Tag(node); }
  std::string Text;
  std::shared_ptr<const yaml::Tree> Tree;
  const yaml::RawNode* Root = nullptr;
};

struct TagCase {
  std::string Document;
  std::string Tag;
};

TEST(CoreSchema, TagOfEveryForm) {
  // Tags are compared in short form. "09" and "20240101" resolve to !!int, and "! 12" with the
  // non-specific tag resolves to !!str. A %TAG handle with no short form comes back as the full
  // expanded tag.
  const TagCase cases[] = {
      // null ("---" alone is an empty plain scalar)
      {"---", "!!null"},
      {"~", "!!null"},
      {"null", "!!null"},
      {"Null", "!!null"},
      {"NULL", "!!null"},
      {"nULL", "!!str"},
      {"nil", "!!str"},
      // bool: only the core forms
      {"true", "!!bool"},
      {"True", "!!bool"},
      {"TRUE", "!!bool"},
      {"false", "!!bool"},
      {"False", "!!bool"},
      {"FALSE", "!!bool"},
      {"tRUE", "!!str"},
      {"yes", "!!str"},
      {"no", "!!str"},
      {"on", "!!str"},
      {"off", "!!str"},
      {"y", "!!str"},
      // int in every base, signs, "_" separators
      {"0", "!!int"},
      {"7", "!!int"},
      {"+7", "!!int"},
      {"-7", "!!int"},
      {"010", "!!int"},
      {"09", "!!int"},
      {"0o17", "!!int"},
      {"0x1F", "!!int"},
      {"0xff", "!!int"},
      {"-0x1F", "!!int"},
      {"0b1010", "!!int"},
      {"1_000", "!!int"},
      {"0b1010_1010", "!!int"},
      {"99999999999999999999", "!!int"},
      {"0X1F", "!!str"},
      {"0o8", "!!str"},
      {"0b2", "!!str"},
      {"0x", "!!str"},
      {"_1", "!!str"},
      {"+", "!!str"},
      {"1 000", "!!str"},
      // float
      {"1.5", "!!float"},
      {"-1.5", "!!float"},
      {".5", "!!float"},
      {"1.", "!!float"},
      {"1e3", "!!float"},
      {"6.8523015e+5", "!!float"},
      {"1_000.5", "!!float"},
      {"1e400", "!!float"},
      {".inf", "!!float"},
      {".Inf", "!!float"},
      {".INF", "!!float"},
      {"-.inf", "!!float"},
      {"+.inf", "!!float"},
      {".nan", "!!float"},
      {".NaN", "!!float"},
      {".NAN", "!!float"},
      {".", "!!str"},
      {"1e", "!!str"},
      {"e3", "!!str"},
      {"1.2.3", "!!str"},
      {"inf", "!!str"},
      {"nan", "!!str"},
      {"-.nan", "!!str"},
      {".iNf", "!!str"},
      // timestamp: plain dates and date-times that exist
      {"2024-01-01", "!!timestamp"},
      {"2024-02-29", "!!timestamp"},
      {"2001-12-14t21:59:43.10-05:00", "!!timestamp"},
      {"2001-12-14 21:59:43.10 -5", "!!timestamp"},
      {"2001-12-15T02:59:43.1Z", "!!timestamp"},
      {"2001-12-15 2:59:43", "!!timestamp"},
      {"2024-13-01", "!!str"},
      {"2023-02-29", "!!str"},
      {"2024-1-1", "!!str"},
      {"2024-01-01T25:00:00", "!!str"},
      {"2024-01-01T10:00", "!!str"},
      {"20240101", "!!int"},
      // merge
      {"<<", "!!merge"},
      {"<<<", "!!str"},
      // quoted and block scalars are text whatever they hold
      {"'123'", "!!str"},
      {"\"true\"", "!!str"},
      {"\"~\"", "!!str"},
      {"''", "!!str"},
      {"'<<'", "!!str"},
      {"|\n  123\n", "!!str"},
      {">\n  true\n", "!!str"},
      // explicit tags win, in their short form
      {"!!str 123", "!!str"},
      {"!!int '7'", "!!int"},
      {"!<tag:yaml.org,2002:int> 7", "!!int"},
      {"!local 7", "!local"},
      {"! 12", "!!str"},
      {"%TAG !e! tag:example.com,2000:\n--- !e!thing x", "tag:example.com,2000:thing"},
  };
  for (const auto& c : cases) {
    OneDocument doc(c.Document);
    ASSERT_NE(doc.Root, nullptr) << c.Document;
    EXPECT_EQ(doc.Tag(doc.Root), c.Tag) << c.Document;
  }
}

TEST(CoreSchema, CollectionTags) {
  OneDocument doc("a: [1]\nb: !!set {x}\nc: ! {y: 1}\nd: !pairs [z]\n");
  // Mapping children alternate key and value, so odd indexes 1, 3, 5 and 7 are the values of a, b,
  // c and d.
  auto pairs = [&](size_t i) { return doc.Tree->Child(doc.Root, i); };
  EXPECT_EQ(doc.Tag(doc.Root), "!!map");
  EXPECT_EQ(doc.Tag(pairs(1)), "!!seq");
  EXPECT_EQ(doc.Tag(pairs(3)), "!!set");
  // c carries the non-specific "!" tag, which on a mapping resolves to the plain !!map.
  EXPECT_EQ(doc.Tag(pairs(5)), "!!map");
  EXPECT_EQ(doc.Tag(pairs(7)), "!pairs");
}

struct ValueCase {
  std::string Document;
  std::string Value;
};

// Show prints text quoted and floats with a fraction or exponent. An integer past the int64 range,
// such as 9223372036854775808, becomes a double rather than wrapping. A timestamp or an unknown
// local tag keeps its written text.
TEST(CoreSchema, ScalarsDecodeByTheirTag) {
  const ValueCase cases[] = {
      {"~", "null"},
      {"---", "null"},
      {"True", "true"},
      {"FALSE", "false"},
      {"yes", "\"yes\""},
      {"0x1F", "31"},
      {"-0x1F", "-31"},
      {"010", "8"},
      {"0o17", "15"},
      {"0b1010", "10"},
      {"1_000", "1000"},
      {"09", "9"},
      {"+7", "7"},
      {"9223372036854775807", "9223372036854775807"},
      {"-9223372036854775808", "-9223372036854775808"},
      // beyond 64 bits: a double, never a wrapped integer
      {"9223372036854775808", "9.223372036854776e+18"},
      {"99999999999999999999", "1e+20"},
      {"0x1_0000_0000_0000_0000", "1.8446744073709552e+19"},
      {"1.5", "1.5"},
      {"1.", "1.0"},
      {".5", "0.5"},
      {"-1e3", "-1000.0"},
      {"1_000.5", "1000.5"},
      {"1e400", "+Inf"},
      {"1e-400", "0.0"},
      {".inf", "+Inf"},
      {"-.INF", "-Inf"},
      {".NaN", "NaN"},
      // a timestamp is the text as written
      {"2001-12-14 21:59:43.10 -5", "\"2001-12-14 21:59:43.10 -5\""},
      {"'123'", "\"123\""},
      {"!!str 123", "\"123\""},
      {"!!int '7'", "7"},
      {"!!float 1", "1.0"},
      {"!!null ''", "null"},
      {"!!bool \"true\"", "true"},
      {"!!timestamp 2024-01-01", "\"2024-01-01\""},
      {"!local 7", "\"7\""},
      {"!!binary aGk=", "\"aGk=\""},
      {"<<", "\"<<\""},
  };
  for (const auto& c : cases) {
    OneDocument doc(c.Document);
    ASSERT_NE(doc.Root, nullptr) << c.Document;
    // Decode takes the tree and the node; the tree must outlive the call, which doc guarantees for
    // the loop body.
    auto decoded = yaml::Decode(*doc.Tree, doc.Root);
    ASSERT_TRUE(decoded.ok()) << c.Document << ": " << decoded.error().Message();
    EXPECT_EQ(yamltest::Show(*decoded), c.Value) << c.Document;
  }
}

// An explicit tag that the scalar text or the node kind cannot satisfy is an error naming the
// line. For a scalar the error names the text; for a collection it names the kind.
TEST(CoreSchema, ExplicitTagThatDoesNotFitFails) {
  const ValueCase cases[] = {
      {"!!int abc", "yaml: line 1: cannot decode \"abc\" as !!int"},
      {"!!int 1.5", "yaml: line 1: cannot decode \"1.5\" as !!int"},
      {"!!bool yes", "yaml: line 1: cannot decode \"yes\" as !!bool"},
      {"!!null x", "yaml: line 1: cannot decode \"x\" as !!null"},
      {"!!float abc", "yaml: line 1: cannot decode \"abc\" as !!float"},
      {"!!timestamp 2024-13-01", "yaml: line 1: cannot decode \"2024-13-01\" as !!timestamp"},
      {"!!map x", "yaml: line 1: cannot decode \"x\" as !!map"},
      {"a:\n  - !!str [x]", "yaml: line 2: cannot decode a sequence as !!str"},
      {"!!seq {a: 1}", "yaml: line 1: cannot decode a mapping as !!seq"},
  };
  for (const auto& c : cases) {
    OneDocument doc(c.Document);
    ASSERT_NE(doc.Root, nullptr) << c.Document;
    auto decoded = yaml::Decode(*doc.Tree, doc.Root);
    ASSERT_FALSE(decoded.ok()) << c.Document;
    EXPECT_EQ(decoded.error().Message(), c.Value);
    // Besides the message, the error must carry a yaml::DecodeError detail, which holds the
    // position.
    EXPECT_NE(decoded.error().As<yaml::DecodeError>(), nullptr);
  }
}

}  // namespace
