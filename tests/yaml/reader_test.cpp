#include "yaml/reader.h"

#include <gtest/gtest.h>
#include <yaml.h>

#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace {

// A node with its tree, for reading expectations.
struct View {
  const yaml::Tree* Tree;
  const yaml::RawNode* Raw;

  View Child(size_t i) const { return {Tree, Tree->Child(Raw, i)}; }
  size_t Size() const { return Tree->ChildCount(Raw); }
  std::string_view Text() const { return Tree->Text(Raw); }
  std::string_view Tag() const { return Tree->Tag(Raw); }
  std::pair<int, int> At() const { return {static_cast<int>(Raw->Line), static_cast<int>(Tree->Column(Raw))}; }
};

// The content of document `i` of a stream read without error.
View Content(const yaml::Stream& stream, size_t i = 0) {
  const yaml::Tree* tree = stream.Tree.get();
  return View{tree, tree->Document(i)}.Child(0);
}

TEST(ReadStream, ReadsEveryDocument) {
  const std::string text = "a: 1\n---\nb: 2\n--- \nc: 3\n";
  yaml::Stream stream = yaml::ReadStream(text);
  ASSERT_FALSE(stream.Error);
  ASSERT_EQ(stream.Tree->Documents().size(), 3u);
  int lines[] = {1, 2, 4};
  for (size_t i = 0; i < 3; ++i) {
    View root{stream.Tree.get(), stream.Tree->Document(i)};
    EXPECT_EQ(root.Raw->Type, yaml::NodeType::kDocument);
    EXPECT_EQ(root.At().first, lines[i]);
    ASSERT_EQ(root.Size(), 1u);
    EXPECT_EQ(root.Child(0).Child(0).Text(), std::string(1, static_cast<char>('a' + i)));
  }
  // A limit stops the reading after that many documents.
  EXPECT_EQ(yaml::ReadStream(text, 1).Tree->Documents().size(), 1u);
}

TEST(ReadStream, DocumentsBeforeAnErrorKeepTheirTrees) {
  yaml::Stream stream = yaml::ReadStream("a: 1\n---\nb: 2\n---\nc: [1, 2\n---\nd: 4\n");
  ASSERT_TRUE(stream.Error);
  EXPECT_EQ(stream.Error->Message(), "yaml: line 6: did not find expected ',' or ']'");
  ASSERT_EQ(stream.Tree->Documents().size(), 2u);
  EXPECT_EQ(Content(stream, 0).Child(0).Text(), "a");
  EXPECT_EQ(Content(stream, 1).Child(0).Text(), "b");
}

TEST(ReadStream, InvalidBytesLaterDoNotFailEarlierDocuments) {
  yaml::Stream stream = yaml::ReadStream("a: 1\n---\nb: 2\n---\nc: \"\xff\"\n");
  ASSERT_TRUE(stream.Error);
  EXPECT_EQ(stream.Error->Message(), "yaml: line 5: invalid leading UTF-8 octet");
  EXPECT_EQ(stream.Tree->Documents().size(), 2u);
  // Only the first document is read: the error after it is not seen.
  EXPECT_FALSE(yaml::ReadStream("a: 1\n---\nc: \"\xff\"\n", 1).Error);
  // A control character is refused by the reader in the same way, wherever it
  // sits in a word of the text (the text is looked at sixteen or eight bytes at
  // a time, then byte by byte).
  for (std::string control : {"\x01", "\x7f", "\x1f"}) {
    for (size_t before = 0; before < 40; ++before) {
      yaml::Stream stream = yaml::ReadStream("a: 1\n---\nc: \"" + std::string(before, 'x') + control + "\"\n");
      ASSERT_TRUE(stream.Error);
      EXPECT_EQ(stream.Error->Message(), "yaml: line 3: control characters are not allowed");
      EXPECT_EQ(stream.Tree->Documents().size(), 1u);
    }
  }
  for (std::string high : {"\x80", "\xff"}) {
    for (size_t before = 0; before < 40; ++before) {
      yaml::Stream stream = yaml::ReadStream("a: 1\n---\nc: \"" + std::string(before, 'x') + high + "\"\n");
      ASSERT_TRUE(stream.Error);
      EXPECT_EQ(stream.Tree->Documents().size(), 1u) << before;
    }
  }
}

TEST(ReadStream, ALongStreamKeepsItsPositionsAndErrorLine) {
  // Far more than libyaml reads at once, so the stream goes in several pieces.
  std::string text;
  const int documents = 3000;
  for (int i = 0; i < documents; ++i) text += "---\nkey" + std::to_string(i) + ": [1, 2]\n";
  text += "---\nlast: [1, 2\n";
  yaml::Stream stream = yaml::ReadStream(text);
  ASSERT_TRUE(stream.Error);
  EXPECT_EQ(stream.Error->Message(),
            "yaml: line " + std::to_string(2 * documents + 2) + ": did not find expected ',' or ']'");
  ASSERT_EQ(stream.Tree->Documents().size(), static_cast<size_t>(documents));
  View last = Content(stream, documents - 1);
  EXPECT_EQ(last.Child(0).Text(), "key" + std::to_string(documents - 1));
  EXPECT_EQ(last.Child(1).Child(1).At(),
            std::make_pair(2 * documents, static_cast<int>(last.Child(0).Text().size()) + 7));
}

struct ErrorCase {
  std::string Text;
  std::string Message;
};

TEST(ReadStream, ErrorTextsNameTheLineOfTheProblem) {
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
    auto documents = yaml::ReadAll(c.Text);
    ASSERT_FALSE(documents.ok()) << c.Text;
    EXPECT_EQ(documents.error().Message(), c.Message) << c.Text;
  }
}

TEST(ReadStream, EmptyStreamsAndEmptyDocuments) {
  for (std::string text : {"", "# only a comment\n", "\n\n"}) {
    yaml::Stream stream = yaml::ReadStream(text);
    ASSERT_FALSE(stream.Error);
    EXPECT_TRUE(stream.Tree->Documents().empty()) << text;
  }
  // A file ending with "---" has one more, empty document: a null scalar.
  yaml::Stream stream = yaml::ReadStream("a: 1\n---\n");
  ASSERT_FALSE(stream.Error);
  ASSERT_EQ(stream.Tree->Documents().size(), 2u);
  View empty = Content(stream, 1);
  EXPECT_EQ(empty.Raw->Type, yaml::NodeType::kScalar);
  EXPECT_EQ(empty.Tag(), "!!null");
  EXPECT_EQ(empty.Text(), "");
}

struct PositionCase {
  std::string Name;
  std::string Text;
  std::vector<size_t> Path;  // child indexes from the first document's content
  std::pair<int, int> At;    // line, column
  std::string Value;         // the scalar's text, for scalars
};

// Every kind of node keeps the line and column where it begins, whatever the
// style, and however far into a multi-document stream.
TEST(ReadStream, EveryKindOfNodeKeepsItsPosition) {
  const PositionCase cases[] = {
      {"block mapping", "a: 1\nb:\n  c: 2\n", {3}, {3, 3}, ""},
      {"block mapping key", "a: 1\nb:\n  c: 2\n", {3, 0}, {3, 3}, "c"},
      {"block sequence", "list:\n  - x\n  - y\n", {1}, {2, 3}, ""},
      {"block sequence item", "list:\n  - x\n  - y\n", {1, 1}, {3, 5}, "y"},
      {"flow mapping", "m: {a: 1, b: 2}\n", {1}, {1, 4}, ""},
      {"flow mapping value", "m: {a: 1, b: 2}\n", {1, 3}, {1, 14}, "2"},
      {"flow sequence item", "s: [one, two]\n", {1, 1}, {1, 10}, "two"},
      {"single quoted", "q: 'it''s'\n", {1}, {1, 4}, "it's"},
      {"double quoted", "q: \"a\\tb\"\n", {1}, {1, 4}, "a\tb"},
      {"multi-line plain", "p: one\n  two\nnext: 1\n", {1}, {1, 4}, "one two"},
      {"multi-line quoted", "q: \"one\n  two\"\nnext: 1\n", {2}, {3, 1}, "next"},
      {"literal block", "t: |\n  line one\n  line two\nnext: 1\n", {1}, {1, 4}, "line one\nline two\n"},
      {"folded block", "t: >\n  line one\n  line two\n\nnext: 1\n", {1}, {1, 4}, "line one line two\n"},
      {"after the literal block", "t: |\n  x\nnext: 1\n", {2}, {3, 1}, "next"},
      {"after comments", "# head\n\n# more\na: 1 # tail\n# between\nb: 2\n", {2}, {6, 1}, "b"},
      {"after a multi-byte character",
       "a: \"\xc3\xa9t\xc3\xa9\"\nb: [\xc3\xa9, x]\n",
       {3, 1},
       {2, 8},
       "x"},  // columns count characters
      {"alias", "a: &x 1\nb: *x\n", {3}, {2, 4}, ""},
  };
  for (const PositionCase& c : cases) {
    yaml::Stream stream = yaml::ReadStream(c.Text);
    ASSERT_FALSE(stream.Error) << c.Name << ": " << stream.Error->Message();
    View node = Content(stream);
    for (size_t i : c.Path) node = node.Child(i);
    EXPECT_EQ(node.At(), c.At) << c.Name;
    if (node.Raw->Type == yaml::NodeType::kScalar) {
      EXPECT_EQ(node.Text(), c.Value) << c.Name;
    }
  }
}

// Columns and tags beyond what a node holds itself go to the tree's side tables.
TEST(ReadStream, FarColumnsAndManyTagsStayExact) {
  std::string longLine = "[" + std::string(70000, 'x') + ", far, " + std::string(10, 'y') + "]\n";
  yaml::Stream wide = yaml::ReadStream(longLine);
  ASSERT_FALSE(wide.Error);
  EXPECT_EQ(Content(wide).Child(1).At(), (std::pair{1, 70004}));
  EXPECT_EQ(Content(wide).Child(2).At(), (std::pair{1, 70009}));
  EXPECT_EQ(Content(wide).Child(0).At(), (std::pair{1, 2}));

  std::string tagged;
  for (int i = 0; i < 600; ++i) tagged += "- !t" + std::to_string(i % 300) + " v\n";
  yaml::Stream stream = yaml::ReadStream(tagged);
  ASSERT_FALSE(stream.Error);
  View items = Content(stream);
  for (size_t i = 0; i < 600; ++i) EXPECT_EQ(items.Child(i).Tag(), "!t" + std::to_string(i % 300)) << i;
}

TEST(ReadStream, ShortTextsAreKeptOncePerTree) {
  std::string longText(40, 'z');
  yaml::Stream stream = yaml::ReadStream("name: a\n---\nname: a\nother: " + longText + "\nmore: " + longText + "\n");
  ASSERT_FALSE(stream.Error);
  View first = Content(stream, 0), second = Content(stream, 1);
  EXPECT_EQ(first.Child(0).Text().data(), second.Child(0).Text().data());
  EXPECT_EQ(first.Child(1).Text().data(), second.Child(1).Text().data());
  EXPECT_EQ(second.Child(3).Text(), longText);
  EXPECT_EQ(second.Child(5).Text(), longText);
  EXPECT_NE(second.Child(3).Text().data(), second.Child(5).Text().data());
}

TEST(ReadStream, ManyDistinctShortTextsStayExact) {
  // Enough distinct keys to grow the table of kept texts many times, read once
  // more in a second document; then a small stream on the same thread.
  // 'k' as a char: g++ 12 gives a false -Wrestrict on a literal + a temporary string.
  std::string document;
  const int keys = 5000;
  for (int i = 0; i < keys; ++i) document += 'k' + std::to_string(i) + ": v\n";
  yaml::Stream stream = yaml::ReadStream(document + "---\n" + document);
  ASSERT_FALSE(stream.Error);
  View first = Content(stream, 0), second = Content(stream, 1);
  ASSERT_EQ(first.Size(), 2u * keys);
  for (int i = 0; i < keys; ++i) {
    ASSERT_EQ(first.Child(2 * i).Text(), 'k' + std::to_string(i));
    ASSERT_EQ(first.Child(2 * i).Text().data(), second.Child(2 * i).Text().data());
    ASSERT_EQ(first.Child(2 * i + 1).Text().data(), first.Child(1).Text().data());
  }
  yaml::Stream small = yaml::ReadStream("k1: a\nk2: a\n");
  ASSERT_FALSE(small.Error);
  View content = Content(small);
  EXPECT_EQ(content.Child(0).Text(), "k1");
  EXPECT_EQ(content.Child(2).Text(), "k2");
  EXPECT_EQ(content.Child(1).Text().data(), content.Child(3).Text().data());
}

TEST(ReadStream, DocumentsOfAStreamKeepTheirOwnPositions) {
  yaml::Stream stream = yaml::ReadStream("a: 1\n---\n# note\nb:\n  - x\n---\nc: {d: e}\n");
  ASSERT_FALSE(stream.Error);
  ASSERT_EQ(stream.Tree->Documents().size(), 3u);
  EXPECT_EQ(Content(stream, 1).Child(1).Child(0).At(), (std::pair{5, 5}));
  EXPECT_EQ(Content(stream, 2).Child(1).Child(1).At(), (std::pair{7, 8}));
  EXPECT_EQ(Content(stream, 2).Child(1).Child(1).Text(), "e");
}

TEST(ReadStream, NodesCarryStylesTagsAndAnchors) {
  const std::string text =
      "name: plain\n"
      "quoted: 'single'\n"
      "list:\n"
      "  - &first \"double\"\n"
      "  - *first\n"
      "text: |\n"
      "  literal\n"
      "fold: >\n"
      "  folded\n"
      "tagged: !local 12\n"
      "number: 12\n";
  yaml::Stream stream = yaml::ReadStream(text);
  ASSERT_FALSE(stream.Error);
  View map = Content(stream);
  ASSERT_EQ(map.Raw->Type, yaml::NodeType::kMapping);
  ASSERT_EQ(map.Size(), 14u);
  EXPECT_EQ(map.Tag(), "!!map");
  EXPECT_EQ(map.Child(1).Raw->Style, yaml::ScalarStyle::kPlain);
  EXPECT_EQ(map.Child(3).Raw->Style, yaml::ScalarStyle::kSingleQuoted);
  EXPECT_EQ(map.Child(7).Raw->Style, yaml::ScalarStyle::kLiteral);
  EXPECT_EQ(map.Child(7).Text(), "literal\n");
  EXPECT_EQ(map.Child(9).Raw->Style, yaml::ScalarStyle::kFolded);
  EXPECT_EQ(map.Child(11).Tag(), "!local");
  EXPECT_EQ(map.Child(13).Tag(), "!!int");
  EXPECT_EQ(map.Child(1).Tag(), "!!str");

  View list = map.Child(5);
  EXPECT_EQ(list.Tag(), "!!seq");
  View anchored = list.Child(0);
  EXPECT_EQ(stream.Tree->Anchor(anchored.Raw), "first");
  EXPECT_EQ(stream.Tree->Anchor(list.Raw), "");
  EXPECT_EQ(anchored.Raw->Style, yaml::ScalarStyle::kDoubleQuoted);
  View alias = list.Child(1);
  EXPECT_EQ(alias.Raw->Type, yaml::NodeType::kAlias);
  EXPECT_EQ(alias.Text(), "first");
  EXPECT_EQ(stream.Tree->Target(alias.Raw), anchored.Raw);
  EXPECT_EQ(alias.Size(), 0u);
}

TEST(ReadStream, AnAliasNamesTheLatestDefinition) {
  yaml::Stream stream = yaml::ReadStream("- &a one\n- &a two\n- *a\n");
  ASSERT_FALSE(stream.Error);
  View items = Content(stream);
  EXPECT_EQ(stream.Tree->Target(items.Child(2).Raw), items.Child(1).Raw);
  // Anchors belong to their document.
  auto split = yaml::ReadAll("- &a one\n---\n- *a\n");
  ASSERT_FALSE(split.ok());
  EXPECT_EQ(split.error().Message(), "yaml: line 3: unknown anchor \"a\" referenced");
}

TEST(TreeBuilder, TreesOfOneThreadDoNotShareWorkingMemory) {
  // A second tree built while the first is in use leaves the first unchanged.
  yaml::Stream first = yaml::ReadStream("a: first\n");
  yaml::Stream second = yaml::ReadStream("b: second\nc: [1, 2]\n");
  EXPECT_EQ(Content(first).Child(1).Text(), "first");
  EXPECT_EQ(Content(second).Child(3).Child(1).Text(), "2");
  yaml::TreeBuilder outer;
  uint32_t scalar = outer.Add(yaml::NodeType::kScalar, 1, 1);
  outer.SetText(scalar, "outer");
  {
    yaml::TreeBuilder inner;
    inner.SetText(inner.Add(yaml::NodeType::kScalar, 1, 1), "inner");
    auto innerTree = inner.Finish();
    EXPECT_EQ(innerTree->Text(innerTree->At(0)), "inner");
  }
  auto tree = outer.Finish();
  EXPECT_EQ(tree->Text(tree->At(scalar)), "outer");
}

// Every node of a tree in document order: type, position, tag, anchor, text.
std::string Dump(const yaml::Tree& tree, const yaml::RawNode* node) {
  std::string out = std::to_string(static_cast<int>(node->Type)) + "@" + std::to_string(node->Line) + ":" +
                    std::to_string(tree.Column(node)) + std::string(tree.Tag(node)) + "&" +
                    std::string(tree.Anchor(node)) + "=" + std::string(tree.Text(node)) + "(";
  for (size_t i = 0; i < tree.ChildCount(node); ++i) out += Dump(tree, tree.Child(node, i)) + " ";
  return out + ")";
}

// What a stream reads to: its documents and its error.
std::string Summary(std::string_view text) {
  yaml::Stream stream = yaml::ReadStream(text);
  std::string out = stream.Error ? stream.Error->Message() : "no error";
  for (size_t i = 0; i < stream.Tree->Documents().size(); ++i)
    out += "\n" + Dump(*stream.Tree, stream.Tree->Document(i));
  return out;
}

// Reads streams that leave a parser in every state (ended, failed with tokens
// still queued or tag directives declared, failed in the reader, in another
// encoding) each on a fresh thread, then on this thread each one right after
// each other one: every read gives what the stream's first read on a thread gave.
void ExpectEachStreamReadsAsOnAFreshThread() {
  const std::string streams[] = {
      "%TAG !e! tag:example.com,2000:\n--- !e!thing\na: &x [1, *x]\n",
      "%TAG !e! tag:example.com,2000:\n---\na: !e!b {c: [1, 2\n",
      "a: 1\n---\nb: \"\xff\"\n",
      std::string("\xff\xfe"
                  "a\0:\0 \0"
                  "1\0\n\0",
                  12),
      "{a: [b, {c: d}], e: 'f'}\n--- |\n  literal\n...\n",
      "- - - [x, y\n",
      "",
      "key: value\n",
  };
  std::vector<std::string> first;
  for (const std::string& text : streams) {
    std::thread([&] { first.push_back(Summary(text)); }).join();
  }
  for (size_t before = 0; before < std::size(streams); ++before) {
    for (size_t i = 0; i < std::size(streams); ++i) {
      Summary(streams[before]);
      EXPECT_EQ(Summary(streams[i]), first[i]) << "stream " << i << " after stream " << before;
    }
  }
  EXPECT_EQ(first[2].substr(0, first[2].find('\n')), "yaml: line 3: invalid leading UTF-8 octet");
}

TEST(ReadStream, AThreadReadsEveryStreamAsIfItWereItsFirst) { ExpectEachStreamReadsAsOnAFreshThread(); }

// Trees a thread built into several blocks, the thread since ended (and with it
// what the thread kept of its last block past them), read as they did when
// they were built.
TEST(ReadStream, TreesOutliveTheThreadThatBuiltThem) {
  // The texts of the root mapping's keys and values, one after the other.
  auto textsOf = [](const yaml::Tree& tree) {
    const yaml::RawNode* root = tree.Child(tree.Document(0), 0);
    std::string texts;
    for (size_t i = 0; i < tree.ChildCount(root); ++i) texts += std::string(tree.Text(tree.Child(root, i))) + ";";
    return texts;
  };
  std::vector<std::string> streams;
  for (int file = 0; file < 48; ++file) {
    std::string text;
    for (int key = 0; key < 2000; ++key)
      text += "k" + std::to_string(file) + "-" + std::to_string(key) + ": value " + std::to_string(key) + "\n";
    streams.push_back(std::move(text));
  }
  std::vector<std::shared_ptr<const yaml::Tree>> trees;
  std::vector<std::string> built;
  std::thread([&] {
    for (const std::string& text : streams) {
      yaml::Stream stream = yaml::ReadStream(text);
      ASSERT_FALSE(stream.Error);
      built.push_back(textsOf(*stream.Tree));
      trees.push_back(stream.Tree);
    }
  }).join();
  ASSERT_EQ(trees.size(), streams.size());
  for (size_t i = 0; i < trees.size(); ++i) EXPECT_EQ(textsOf(*trees[i]), built[i]) << i;
  EXPECT_EQ(built[47].substr(0, 18), "k47-0;value 0;k47-");
}

// Under another libyaml than the one the in-place reset was written for, the
// parser is freed and created anew: the same streams read the same.
TEST(ReadStream, ARecreatedParserReadsEveryStreamAsIfItWereItsFirst) {
  struct Forced {
    Forced() { yaml::ForceParserReuse(yaml::ParserReuse::kRecreate); }
    ~Forced() { yaml::ForceParserReuse(std::nullopt); }
  } forced;
  ExpectEachStreamReadsAsOnAFreshThread();
}

// The parser is reset in place under the libyaml this test runs with, which the
// build requires, and under no other version.
TEST(ParserReuseFor, OnlyTheLibyamlTheResetKnowsResetsInPlace) {
  int major = 0, minor = 0, patch = 0;
  yaml_get_version(&major, &minor, &patch);
  EXPECT_EQ(yaml::ParserReuseFor(major, minor, patch), yaml::ParserReuse::kResetInPlace);
  const int others[][3] = {{major, minor, patch + 1},
                           {major, minor, patch - 1},
                           {major, minor + 1, patch},
                           {major + 1, minor, patch},
                           {major, minor + 1, 0}};
  for (const auto& other : others)
    EXPECT_EQ(yaml::ParserReuseFor(other[0], other[1], other[2]), yaml::ParserReuse::kRecreate)
        << other[0] << "." << other[1] << "." << other[2];
}

TEST(ReadStream, NestingIsBounded) {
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
