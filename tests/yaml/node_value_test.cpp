// The node values and the decodability check against the decoder itself: a
// document read where it stands must give exactly the value Decode builds, and
// the check must fail exactly where Decode fails.

#include "yaml/node_value.h"

#include <gtest/gtest.h>

#include <string>

#include "yaml/decode.h"
#include "yaml/reader.h"
#include "yaml/show.h"

namespace {

// Here and below a leading letter is a char and a longer prefix is appended to:
// g++ 12 gives a false -Wrestrict on a literal + a temporary string.
std::string BillionLaughs(int levels) {
  std::string text = "a0: &a0 [lol, lol, lol, lol, lol, lol, lol, lol, lol, lol]\n";
  for (int level = 1; level <= levels; ++level) {
    // prev is the alias text for the previous level, e.g. "*a3" when level is 4.
    const std::string prev = std::string("*a").append(std::to_string(level - 1));
    text += 'a' + std::to_string(level) + ": &a" + std::to_string(level) + " [";
    // Only the first item goes without a leading comma.
    for (int i = 0; i < 10; ++i) text += (i ? ", " : "") + prev;
    text += "]\n";
  }
  return text;
}

// Each "- " opens one more block sequence on the same line, so depth d nests the leaf d sequences
// deep; Nested(3, "x") gives "- - - x\n".
std::string Nested(int depth, const std::string& leaf) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "- ";
  return text + leaf + "\n";
}

std::string ManyKeys(int count, const std::string& last) {
  std::string text;
  for (int i = 0; i < count; ++i) text += 'k' + std::to_string(i) + ": " + std::to_string(i) + "\n";
  return text + last;
}

// Documents that decode, each with something a reader could get wrong.
const char* const kDecodable[] = {
    "a: 1\nb: 1.0\nc: -0\nd: 0x1F\ne: 0o17\nf: 010\ng: 1_000\nh: 09\n",
    "big: 123456789012345678901234567890\nneg: -9223372036854775809\nmax: 9223372036854775807\n",
    "[.inf, -.inf, .nan, .NaN, 1e999, 6.8e-5, 1., .5]",
    "quoted: \"123\"\nsingle: 'true'\nplain: true\nnull1: ~\nnull2:\nnull3: Null\n",
    "when: 2024-01-01\nat: 2001-12-14 21:59:43.10 -5\nnot: 2024-02-30\n",
    ("a: !!str 12\nb: !!float 1\nc: !!int \"7\"\nd: !local x\ne: !!binary aGk=\nf: !!timestamp 2024-01-01\n"
     "g: ! 12\nh: !!null ''\n"),
    "yes: on\nno: off\n0X1F: x\n",
    "a: &x {k: 1}\nb: *x\nc: [*x, *x]\n",
    "base: &b {x: 1, y: 2}\nd:\n  <<: *b\n  y: 3\n",
    "base: &b {x: 1, y: 2}\nd:\n  y: 3\n  <<: *b\n",
    "- &a {x: 1}\n- &b {x: 2, y: 2}\n- {<<: [*a, *b], z: 3}\n",
    "a: &m {x: 1}\nb: {<<: *m, <<: {y: 2}}\n",
    "a: &m {<<: {deep: 1}, x: 2}\nb: {<<: *m, y: 3}\n",
    "'<<': {a: 1}\nk: <<\n",
    "? [a, b]\n: 1\n1: x\n~: y\ntrue: z\n1.5: w\n",
    "1: a\n'1': b\n",
    "a: &k key\n*k : 2\n",
    "---\n",
    "text: \"tab\\there \\u00e9\"\nfolded: >\n  one\n  two\nliteral: |\n  line\n   kept\n",
    "{a: [1, {b: [2, {c: 3}]}]}",
};

// Decode, CheckDecodable and NodeValues must agree on every document that decodes. NodeValues
// reads values in place, and Copy turns them into the value Decode builds, compared through their
// printed form.
TEST(NodeValues, ReadAsDecodeBuilds) {
  std::vector<std::string> texts(std::begin(kDecodable), std::end(kDecodable));
  // Generated cases: aliasing within the bound, twenty-one keys, and nesting at exactly kMaxDepth.
  texts.push_back(BillionLaughs(4));
  texts.push_back(ManyKeys(20, "k20: last\n"));
  texts.push_back(Nested(yaml::kMaxDepth, "x"));
  for (const std::string& text : texts) {
    auto documents = yaml::ReadAll(text);
    ASSERT_TRUE(documents.ok()) << documents.error().Message();
    // ReadAll may give several documents; each is checked against its own tree.
    for (const auto& document : *documents) {
      const yaml::Tree& tree = document->tree();
      base::Result<value::Value> decoded = yaml::Decode(tree, document->Root());
      ASSERT_TRUE(decoded.ok()) << text << decoded.error().Message();
      EXPECT_TRUE(yaml::CheckDecodable(tree, document->Root()).ok()) << text;
      yaml::NodeValues values(tree);
      EXPECT_EQ(yamltest::Show(values.Of(document->Root()).Copy()), yamltest::Show(*decoded)) << text;
    }
  }
}

TEST(NodeValues, ReportKindsAndKeysWithoutCopying) {
  // The second key is an alias to the scalar 1 and the third a flow mapping. Size counts key and
  // value pairs, so it is four here.
  auto documents = yaml::ReadAll("a: &x 1\n*x : 2\n? {k: v}\n: 3\nb: [x, 2.5]\n");
  ASSERT_TRUE(documents.ok());
  yaml::NodeValues values((*documents)[0]->tree());
  yaml::NodeValue root = values.Of((*documents)[0]->Root());
  ASSERT_EQ(root.kind(), value::Kind::kMap);
  ASSERT_EQ(root.Size(), 4u);
  EXPECT_FALSE(root.HasTextKeys());  // *x is the integer 1, and a mapping is a key
  EXPECT_EQ(root.Key(1).kind(), value::Kind::kInt);
  EXPECT_EQ(root.Key(1).AsInt(), 1);
  EXPECT_EQ(root.Key(2).kind(), value::Kind::kMap);
  // MemberValue(3) is the value of the fourth pair, b's list, whose items keep their resolved
  // kinds.
  yaml::NodeValue list = root.MemberValue(3);
  ASSERT_EQ(list.kind(), value::Kind::kList);
  EXPECT_EQ(list.Item(0).AsString(), "x");
  EXPECT_EQ(list.Item(1).AsFloat(), 2.5);

  // Merged keys appear as the mapping's own: d has x from the anchor and y, and no "<<" key.
  auto merged = yaml::ReadAll("base: &b {x: 1}\nd: {<<: *b, y: 2}\n");
  ASSERT_TRUE(merged.ok());
  yaml::NodeValues mergedValues((*merged)[0]->tree());
  yaml::NodeValue d = mergedValues.Of((*merged)[0]->Root()).MemberValue(1);
  ASSERT_TRUE(d.HasTextKeys());
  ASSERT_EQ(d.Size(), 2u);
  EXPECT_EQ(d.KeyText(0), "x");
  EXPECT_EQ(d.KeyText(1), "y");
}

// Concatenates piece the given number of times; Repeated("*x, ", 2) gives "*x, *x, ".
std::string Repeated(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// A text that must fail to decode, with the message that both Decode and CheckDecodable must give.
struct Undecodable {
  std::string Text;
  std::string Message;
};

// Each undecodable text must make Decode and CheckDecodable fail with one message and one
// DecodeError position, so the two report identically.
TEST(CheckDecodable, FailsWhereDecodeFailsWithItsMessageAndPosition) {
  // Duplicate keys compare as decoded values: 1 and 0x1 are one integer key, reported with the
  // text written at the repeat, and *k counts as the text key it aliases. In the last case x holds
  // 1000 items and y holds 1002 aliases to it, so about a million nodes are passed partway along
  // y.
  const Undecodable cases[] = {
      {"a: 1\na: 2\n", "yaml: line 2: mapping key \"a\" already defined at line 1"},
      {"a: 1\n\"a\": 2\n", "yaml: line 2: mapping key \"a\" already defined at line 1"},
      {"? [x]\n: 1\n? [x]\n: 2\n", "yaml: line 3: mapping key already defined at line 1"},
      {"1: a\n0x1: b\n", "yaml: line 2: mapping key \"0x1\" already defined at line 1"},
      {"a: &k key\nkey: 1\n*k : 2\n", "yaml: line 3: mapping key \"key\" already defined at line 2"},
      {"a: 1\nb: 2\nc: 3\nb: 4\na: 5\n", "yaml: line 4: mapping key \"b\" already defined at line 2"},
      {ManyKeys(20, "k3: again\n"), "yaml: line 21: mapping key \"k3\" already defined at line 4"},
      {ManyKeys(20, "'k3': again\n"), "yaml: line 21: mapping key \"k3\" already defined at line 4"},
      {"<<: {a: 1}\nb: 1\nb: 2\n", "yaml: line 3: mapping key \"b\" already defined at line 2"},
      {"a: !!int abc\n", "yaml: line 1: cannot decode \"abc\" as !!int"},
      {"a: [1, !!float x]\n", "yaml: line 1: cannot decode \"x\" as !!float"},
      {"a: !!bool yes\n", "yaml: line 1: cannot decode \"yes\" as !!bool"},
      {"a: !!null 0\n", "yaml: line 1: cannot decode \"0\" as !!null"},
      {"a: !!timestamp 2024-13-01\n", "yaml: line 1: cannot decode \"2024-13-01\" as !!timestamp"},
      {"a: !!map x\n", "yaml: line 1: cannot decode \"x\" as !!map"},
      {"a: !!str [1]\n", "yaml: line 1: cannot decode a sequence as !!str"},
      {"a: !!seq {b: 1}\n", "yaml: line 1: cannot decode a mapping as !!seq"},
      {"!!int x: 1\n", "yaml: line 1: cannot decode \"x\" as !!int"},
      {"d: {<<: 1}\n", "yaml: line 1: map merge requires map or sequence of maps as the value"},
      {"d: {<<: [{a: 1}, 2]}\n", "yaml: line 1: map merge requires map or sequence of maps as the value"},
      {"s: &s [1]\nd: {<<: *s}\n", "yaml: line 2: map merge requires map or sequence of maps as the value"},
      // what the merged value holds fails before its shape
      {"d: {<<: [{a: 1, a: 2}, 2]}\n", "yaml: line 1: mapping key \"a\" already defined at line 1"},
      {"a: &x [*x]\n", "yaml: line 1: anchor \"x\" value contains itself"},
      {"a: &x {k: {j: *x}}\n", "yaml: line 1: anchor \"x\" value contains itself"},
      {"a: &x {<<: *x}\n", "yaml: line 1: anchor \"x\" value contains itself"},
      {BillionLaughs(9),
       "yaml: line 6: document contains excessive aliasing (more than 1000000 nodes through aliases)"},
      {"a: &x\n" + Nested(yaml::kMaxDepth / 2 + 1, "1") + "b:\n" + Nested(yaml::kMaxDepth / 2 + 1, "*x"),
       "yaml: line 2: document is nested more than " + std::to_string(yaml::kMaxDepth) + " levels deep"},
      // a target already walked through a shallow alias, named again from deep down
      {"a: &x\n" + Nested(yaml::kMaxDepth / 2 + 1, "1") + "b: *x\nc:\n" + Nested(yaml::kMaxDepth / 2 + 1, "*x"),
       "yaml: line 2: document is nested more than " + std::to_string(yaml::kMaxDepth) + " levels deep"},
      // the bound passed partway along a list of aliases to one target
      {"x: &x [" + Repeated("1, ", 999) + "1]\ny: [" + Repeated("*x, ", 1001) + "*x]\n",
       "yaml: line 2: document contains excessive aliasing (more than 1000000 nodes through aliases)"},
  };
  // Each case must first read without error, so any failure comes from decoding, not from the
  // reader.
  for (const Undecodable& c : cases) {
    auto documents = yaml::ReadAll(c.Text);
    ASSERT_TRUE(documents.ok()) << c.Text << documents.error().Message();
    const yaml::Tree& tree = (*documents)[0]->tree();
    const yaml::RawNode* root = (*documents)[0]->Root();
    base::Result<value::Value> decoded = yaml::Decode(tree, root);
    // CheckDecodable returns a status rather than a value.
    base::Status checked = yaml::CheckDecodable(tree, root);
    ASSERT_FALSE(decoded.ok()) << c.Text;
    ASSERT_FALSE(checked.ok()) << c.Text;
    EXPECT_EQ(decoded.error().Message(), c.Message) << c.Text;
    EXPECT_EQ(checked.error().Message(), c.Message) << c.Text;
    // The DecodeError detail carries the line and column; both sides must point at the same node.
    const auto* decodeAt = decoded.error().As<yaml::DecodeError>();
    const auto* checkAt = checked.error().As<yaml::DecodeError>();
    ASSERT_NE(decodeAt, nullptr);
    ASSERT_NE(checkAt, nullptr);
    EXPECT_EQ(checkAt->Line, decodeAt->Line) << c.Text;
    EXPECT_EQ(checkAt->Column, decodeAt->Column) << c.Text;
  }
}

TEST(CheckDecodable, AliasToAnUndefinedAnchorInAHandBuiltTree) {
  yaml::TreeBuilder builder;
  uint32_t alias = builder.Add(yaml::NodeType::kAlias, 3, 7);
  builder.SetAlias(alias, "missing", yaml::TreeBuilder::kNoTarget);
  auto tree = builder.Finish();
  base::Status checked = yaml::CheckDecodable(*tree, tree->At(alias));
  ASSERT_FALSE(checked.ok());
  EXPECT_EQ(checked.error().Message(), "yaml: line 3: unknown anchor \"missing\" referenced");
  EXPECT_EQ(checked.error().As<yaml::DecodeError>()->Column, 7);
}

}  // namespace
