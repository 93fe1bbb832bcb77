/*
 * The tests check parser::Parse on files written into a scratch folder. Every document of a file
 * is kept, and each has its envelope fields read. An unknown or missing apiVersion is reported at
 * the nearest node. A YAML syntax error stops reading, while documents the decoder refuses are
 * kept and reported. Alias expansion is bounded. A link is followed, and files that cannot be read
 * give errors. ParseTest writes model.dorv.yaml and records its path so that At can build the
 * locations the diagnostics must match.
 */
#include "parser/parser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runner/scratch_folder.h"

namespace parser {
namespace {

// The known versions in the order the unknown-api-version message lists them.
constexpr char kKnown[] =
    "schemas.dorv.dev/core/v1, schemas.dorv.dev/domain-storytelling/v1, schemas.dorv.dev/given-when-then/v1";
// A minimal domain document that produces no findings.
constexpr char kDomain[] = "apiVersion: schemas.dorv.dev/core/v1\nkind: domain\nname: shop\n";

class ParseTest : public runner::testing::ScratchFolderTest {
 protected:
  // Each call rewrites the same file, so only the latest text is parsed. A failed Parse is an
  // expectation failure rather than a returned error.
  ParseResult Parse(const std::string& text) {
    writeFile("model.dorv.yaml", text);
    path_ = dir_ + "/model.dorv.yaml";
    base::Result<ParseResult> result = parser::Parse(path_);
    EXPECT_TRUE(result.ok()) << result.error().Message();
    return std::move(result).value();
  }
  // A location in the file the last Parse wrote.
  diag::Location At(int line, int column) const { return {path_, line, column}; }

  std::string path_;
};

// The middle document has no apiVersion. It starts after kDomain's three lines and the separator,
// so it is reported at its root, 5:1, and the other two documents add nothing.
TEST_F(ParseTest, KeepsEveryDocumentAndValidatesEach) {
  ParseResult result = Parse(std::string(kDomain) + "---\nkind: domain\nname: x\n---\n" + kDomain);
  EXPECT_EQ(result.File.Path(), path_);
  ASSERT_EQ(result.File.Documents().size(), 3u);
  for (const ast::Node& document : result.File.Documents()) EXPECT_EQ(document.File(), path_);
  ASSERT_EQ(result.Diagnostics.size(), 1u);
  EXPECT_EQ(result.Diagnostics[0],
            (diag::Diagnostic{"dorv/structure/unknown-api-version", diag::Severity::kError,
                              std::string("document has no apiVersion; expected one of: ") + kKnown, At(5, 1)}));
}

// The second document's apiVersion 7 and kind [x] are not texts, so they read as empty while its
// scope mapping is still found. The third document is a list and yields only empty fields.
TEST_F(ParseTest, ReadsTheEnvelopeOfEveryDocumentOnce) {
  ParseResult result = Parse(std::string(kDomain) +
                             "---\napiVersion: 7\nkind: [x]\nscope: {domain: shop}\n"
                             "---\n- a list\n---\nname: 'quoted'\nname: second\n");
  struct Expected {
    std::string_view ApiVersion, Kind, Name;
    bool Scoped;
  };
  const Expected expected[] = {
      {"schemas.dorv.dev/core/v1", "domain", "shop", false},
      {"", "", "", true},  // values that are no text read as empty
      {"", "", "", false},
      {"", "", "quoted", false},  // the first of a repeated key
  };
  ASSERT_EQ(result.File.Fields().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const DocumentFields& fields = result.File.FieldsOf(i);
    EXPECT_EQ(fields.APIVersion, expected[i].ApiVersion) << i;
    EXPECT_EQ(fields.Kind, expected[i].Kind) << i;
    EXPECT_EQ(fields.Name, expected[i].Name) << i;
    EXPECT_EQ(fields.Scope.Exists(), expected[i].Scoped) << i;
  }
  // Scope is the very node the document's "scope" field gives.
  EXPECT_EQ(result.File.FieldsOf(1).Scope, result.File.Documents()[1].Field("scope"));
}

// Only line and column are taken from each case; At supplies the file. A number or an empty text
// counts as no apiVersion but is placed at its value, 2:13. With no key at all, including a list
// root whose item holds the key, the document root at 1:1 is used.
TEST_F(ParseTest, UnknownAPIVersionIsPlacedAtTheBestNodeThereIs) {
  struct Case {
    const char* Document;
    const char* Message;
    diag::Location Location;
  };
  const std::string unknown =
      std::string("unknown apiVersion \"schemas.dorv.dev/core/v9\"; expected one of: ") + kKnown;
  const std::string none = std::string("document has no apiVersion; expected one of: ") + kKnown;
  const Case cases[] = {
      {"kind: domain\napiVersion: schemas.dorv.dev/core/v9\n", unknown.c_str(), {"", 2, 13}},
      {"kind: domain\napiVersion: 5\n", none.c_str(), {"", 2, 13}},
      {"kind: domain\napiVersion: \"\"\n", none.c_str(), {"", 2, 13}},
      {"kind: domain\n", none.c_str(), {"", 1, 1}},
      {"just a text\n", none.c_str(), {"", 1, 1}},
      {"- apiVersion: schemas.dorv.dev/core/v1\n", none.c_str(), {"", 1, 1}},
  };
  for (const Case& c : cases) {
    ParseResult result = Parse(c.Document);
    ASSERT_EQ(result.Diagnostics.size(), 1u) << c.Document;
    EXPECT_EQ(result.Diagnostics[0].RuleID, "dorv/structure/unknown-api-version");
    EXPECT_EQ(result.Diagnostics[0].Message, c.Message) << c.Document;
    EXPECT_EQ(result.Diagnostics[0].Location, At(c.Location.Line, c.Location.Column)) << c.Document;
  }
}

// The empty document after the final separator is a scalar without text, and it gets the
// missing-apiVersion error at its own location.
TEST_F(ParseTest, SeparatorAtTheEndAddsAnEmptyDocument) {
  ParseResult result = Parse(std::string(kDomain) + "---\n");
  ASSERT_EQ(result.File.Documents().size(), 2u);
  const ast::Node& empty = result.File.Documents()[1];
  EXPECT_EQ(empty.Kind(), ast::NodeKind::kScalar);
  EXPECT_FALSE(empty.Text().has_value());
  ASSERT_EQ(result.Diagnostics.size(), 1u);
  EXPECT_EQ(result.Diagnostics[0].RuleID, "dorv/structure/unknown-api-version");
  EXPECT_EQ(result.Diagnostics[0].Location, empty.Location());
}

// The second document's misspelled kind gives a constraint violation. The third document's
// unclosed list ends reading, so the fourth document is never parsed. The syntax error has no
// position (0:0), and only its message names the line.
TEST_F(ParseTest, SyntaxErrorStopsReadingAndKeepsTheDocumentsBefore) {
  ParseResult result =
      Parse(std::string(kDomain) + "---\napiVersion: schemas.dorv.dev/core/v1\nkind: domian\nname: b\n" +
            "---\nname: [unclosed\n---\n" + kDomain);
  ASSERT_EQ(result.File.Documents().size(), 2u);
  ASSERT_EQ(result.Diagnostics.size(), 2u);
  EXPECT_EQ(result.Diagnostics[0].RuleID, "dorv/structure/constraint-violation");
  EXPECT_EQ(result.Diagnostics[1], (diag::Diagnostic{"dorv/structure/yaml-syntax-error", diag::Severity::kError,
                                                     "yaml: line 10: did not find expected ',' or ']'", At(0, 0)}));
}

// libyaml decodes all it is handed at once, so a bad byte in a later document must
// not reach it before the earlier documents are read, whichever line ends a file uses.
TEST_F(ParseTest, ABadByteInALaterDocumentKeepsTheEarlierFindingsWhateverTheLineEnds) {
  // The same text is tried with each of the three line endings.
  const std::pair<const char*, std::string> endings[] = {{"LF", "\n"}, {"CR", "\r"}, {"CR LF", "\r\n"}};
  for (const auto& [name, end] : endings) {
    // "bogus" is in the first document, and its value sits at 4:8; the bad byte is only in the
    // second document.
    std::string text = "apiVersion: schemas.dorv.dev/core/v1" + end + "kind: domain" + end + "name: shop" + end +
                       "bogus: 1" + end + "---" + end + "name: caf\xff and more" + end + "description: x" + end;
    ParseResult result = Parse(text);
    ASSERT_EQ(result.Diagnostics.size(), 2u) << name;
    EXPECT_EQ(result.Diagnostics[0].RuleID, "dorv/structure/unknown-field") << name;
    EXPECT_EQ(result.Diagnostics[0].Message, "unknown field \"bogus\"") << name;
    EXPECT_EQ(result.Diagnostics[0].Location, At(4, 8)) << name;
    EXPECT_EQ(result.Diagnostics[1].RuleID, "dorv/structure/yaml-syntax-error") << name;
  }
}

// A document the decoder refuses is kept for the later stages, which read the
// first of repeated keys, and gets one syntax error at the offending node.
TEST_F(ParseTest, UndecodableDocumentIsReportedAtTheOffendingNode) {
  // A duplicate key is reported at the repeated key, at 4:1 and 7:5 for the nested one. A tag that
  // cannot apply is reported at its value, 3:7. Each time, it is the only diagnostic.
  struct Case {
    const char* Document;
    const char* Message;
    int Line;
    int Column;
  };
  const Case cases[] = {
      {"apiVersion: schemas.dorv.dev/core/v1\nkind: domain\nname: shop\nname: other\n",
       "yaml: line 4: mapping key \"name\" already defined at line 3", 4, 1},
      {"apiVersion: schemas.dorv.dev/core/v1\nkind: domain\nname: shop\nmetadata:\n  labels:\n    team: a\n    team: "
       "b\n",
       "yaml: line 7: mapping key \"team\" already defined at line 6", 7, 5},
      {"apiVersion: schemas.dorv.dev/core/v1\nkind: domain\nname: !!int shop\n",
       "yaml: line 3: cannot decode \"shop\" as !!int", 3, 7},
  };
  for (const Case& c : cases) {
    ParseResult result = Parse(c.Document);
    ASSERT_EQ(result.File.Documents().size(), 1u);
    EXPECT_EQ(result.Diagnostics,
              (std::vector<diag::Diagnostic>{
                  {"dorv/structure/yaml-syntax-error", diag::Severity::kError, c.Message, At(c.Line, c.Column)}}))
        << c.Document;
  }
  // The kept document reads the first of the repeated name keys.
  ParseResult repeated = Parse(cases[0].Document);
  EXPECT_EQ(repeated.File.Documents()[0].Field("name").Text(), "shop");
}

// a0 lists 10 scalars, and each of a1 to a8 lists 10 aliases of the one before. Expanded in full,
// a8 would hold 10^9 scalars, so parsing must stop with a single syntax error instead.
TEST_F(ParseTest, AliasExpansionBeyondTheBoundIsReportedNotExpanded) {
  std::string text =
      "apiVersion: schemas.dorv.dev/core/v1\nkind: domain\nname: shop\nmetadata:\n  a0: &a0 [x, x, x, x, x, x, x, x, "
      "x, x]\n";
  for (int i = 1; i <= 8; ++i) {
    std::string previous = "*a" + std::to_string(i - 1);
    text += "  a" + std::to_string(i) + ": &a" + std::to_string(i) + " [" + previous;
    for (int k = 0; k < 9; ++k) text += ", " + previous;
    text += "]\n";
  }
  ParseResult result = Parse(text);
  ASSERT_EQ(result.Diagnostics.size(), 1u);
  EXPECT_EQ(result.Diagnostics[0].RuleID, "dorv/structure/yaml-syntax-error");
  EXPECT_NE(result.Diagnostics[0].Message.find("excessive aliasing"), std::string::npos)
      << result.Diagnostics[0].Message;
}

// The walk keeps a link named like a model file; the file it leads to is read.
TEST_F(ParseTest, ReadsTheFileALinkLeadsTo) {
  // The link's target has no model-file name and lies in another folder; the file path reported is
  // the link's own path.
  writeFile("elsewhere/shop.yaml", kDomain);
  ASSERT_EQ(::symlink((dir_ + "/elsewhere/shop.yaml").c_str(), (dir_ + "/shop.dorv.yaml").c_str()), 0);
  base::Result<ParseResult> linked = parser::Parse(dir_ + "/shop.dorv.yaml");
  ASSERT_TRUE(linked.ok()) << linked.error().Message();
  EXPECT_EQ(linked->File.Path(), dir_ + "/shop.dorv.yaml");
  EXPECT_EQ(linked->File.Documents().size(), 1u);
  EXPECT_TRUE(linked->Diagnostics.empty());
}

// A missing file fails at open, a directory fails at read, and a FIFO is refused as not a regular
// file instead of being read.
TEST_F(ParseTest, UnreadableFilesAreErrors) {
  base::Result<ParseResult> missing = parser::Parse(dir_ + "/missing.dorv.yaml");
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().Message(), "open " + dir_ + "/missing.dorv.yaml: no such file or directory");

  // Writing a file inside it makes folder.dorv.yaml a directory.
  writeFile("folder.dorv.yaml/inner", "");
  base::Result<ParseResult> folder = parser::Parse(dir_ + "/folder.dorv.yaml");
  ASSERT_FALSE(folder.ok());
  EXPECT_EQ(folder.error().Message(), "read " + dir_ + "/folder.dorv.yaml: is a directory");

  // A FIFO without a writer would block a plain read.
  ASSERT_EQ(::mkfifo((dir_ + "/pipe.dorv.yaml").c_str(), 0600), 0);
  base::Result<ParseResult> pipe = parser::Parse(dir_ + "/pipe.dorv.yaml");
  ASSERT_FALSE(pipe.ok());
  EXPECT_EQ(pipe.error().Message(), "read " + dir_ + "/pipe.dorv.yaml: not a regular file");
}

}  // namespace
}  // namespace parser
