/*
 * Tests the two output formats for diagnostics. HumanFormatter writes one block per finding,
 * optionally wrapped in terminal escape sequences, and JSONFormatter writes an indented JSON
 * array. Both write into a base::Writer and return its status. The helpers run them into a
 * StringWriter, and a writer that always fails shows the error passing through. LocationText
 * renders a location for the human format and escapes file names so each stays on one line.
 */
#include <gtest/gtest.h>

#include "reporter/formatter.h"

namespace reporter {
namespace {

// The escape character that begins every terminal sequence in the coloured expectations.
const std::string kE = "\x1b";

// A warning with every field set, which the tests copy and alter.
diag::Diagnostic Sample() {
  diag::Diagnostic d;
  d.RuleID = "dorv/modeling/aggregate-without-events";
  d.Severity = diag::Severity::kWarning;
  d.Message = "aggregate \"book\" has no events";
  d.Location = {"lib/book.dorv.yaml", 3, 7};
  d.DocumentationURL = "https://dorv.dev/reference/linter-rules/#modeling-aggregate-without-events";
  return d;
}

// Formats into memory, fails the test on a write error and returns the text.
std::string Human(const std::vector<diag::Diagnostic>& list, bool colors) {
  base::StringWriter out;
  EXPECT_TRUE(HumanFormatter(colors).Format(out, list).ok());
  return out.Text();
}

std::string Json(const std::vector<diag::Diagnostic>& list) {
  base::StringWriter out;
  EXPECT_TRUE(JSONFormatter().Format(out, list).ok());
  return out.Text();
}

// Rejects every write with one fixed error, so a formatter's returned status can be compared with
// it.
class FailingWriter final : public base::Writer {
 public:
  base::Status Write(std::string_view) override { return base::Error("write /dev/full: no space left on device"); }
};

TEST(HumanFormatterTest, NoFindingsWritesNothing) {
  // An empty list writes no bytes at all, not even a newline, with or without colours.
  EXPECT_EQ(Human({}, false), "");
  EXPECT_EQ(Human({}, true), "");
}

TEST(HumanFormatterTest, PlainBlocksSeparatedByEmptyLine) {
  diag::Diagnostic second = Sample();
  second.RuleID = "dorv/system/rule-panic";
  second.Severity = diag::Severity::kError;
  second.Message = "rule \"x\" panicked: boom";
  // An empty location prints as <internal>, and an empty link drops the see line.
  second.Location = {};
  second.DocumentationURL = "";
  second.Related = {{"first note", {"a.dorv.yaml", 1, 2}}, {"second note", {}}};
  // Each block runs header, at, message, notes, then see, and ends with a newline. Blocks are
  // separated by exactly one empty line.
  EXPECT_EQ(Human({Sample(), second}, false),
            "warning: dorv/modeling/aggregate-without-events\n"
            "  at lib/book.dorv.yaml:3:7\n"
            "  aggregate \"book\" has no events\n"
            "  see https://dorv.dev/reference/linter-rules/#modeling-aggregate-without-events\n"
            "\n"
            "error: dorv/system/rule-panic\n"
            "  at <internal>\n"
            "  rule \"x\" panicked: boom\n"
            "  note: first note (a.dorv.yaml:1:2)\n"
            "  note: second note (<internal>)\n");
}

TEST(HumanFormatterTest, ColouredBlock) {
  diag::Diagnostic d = Sample();
  d.Related = {{"defined here", {"a.dorv.yaml", 1, 2}}};
  // Each part gets its own opening sequences and is closed by the same closing sequence. The
  // message text stays uncoloured, and notes still come before the see line.
  EXPECT_EQ(Human({d}, true),
            kE + "[33m" + kE + "[1mwarning" + kE + "[0m: " + kE + "[1mdorv/modeling/aggregate-without-events" + kE +
                "[0m\n" + "  " + kE + "[2mat" + kE + "[0m " + kE + "[2mlib/book.dorv.yaml:3:7" + kE + "[0m\n" +
                "  aggregate \"book\" has no events\n" + "  " + kE + "[36mnote:" + kE + "[0m defined here " + kE +
                "[2m(a.dorv.yaml:1:2)" + kE + "[0m\n" + "  " + kE + "[2msee" + kE + "[0m " + kE +
                "[2mhttps://dorv.dev/reference/linter-rules/#modeling-aggregate-without-events" + kE + "[0m\n");
}

TEST(HumanFormatterTest, SeverityLabelsAndColours) {
  struct Case {
    int Severity;
    std::string FirstLine;
  };
  // Each known severity value maps to a label preceded by its own colour sequence. A value outside
  // them, such as 7, gets the label unknown and no colour sequence of its own.
  const Case cases[] = {
      {0, kE + "[31m" + kE + "[1merror" + kE + "[0m"},
      {1, kE + "[33m" + kE + "[1mwarning" + kE + "[0m"},
      {2, kE + "[36m" + kE + "[1minfo" + kE + "[0m"},
      {3, kE + "[2m" + kE + "[1mhint" + kE + "[0m"},
      {7, kE + "[1munknown" + kE + "[0m"},
  };
  for (const Case& c : cases) {
    diag::Diagnostic d = Sample();
    d.Severity = static_cast<diag::Severity>(c.Severity);
    std::string text = Human({d}, true);
    // Only the text up to the first colon, the coloured label, is compared.
    EXPECT_EQ(text.substr(0, text.find(':')), c.FirstLine) << c.Severity;
  }
}

TEST(HumanFormatterTest, LocationText) {
  // Only the fully empty location is <internal>. An empty file or zero numbers still print as
  // file:line:column.
  EXPECT_EQ(LocationText({}), "<internal>");
  EXPECT_EQ(LocationText({"a.dorv.yaml", 0, 0}), "a.dorv.yaml:0:0");
  EXPECT_EQ(LocationText({"", 2, 3}), ":2:3");
}

// A file name may hold any byte but "/" and NUL; its location stays on one line
// and cannot drive the terminal, written as %q writes those characters.
TEST(HumanFormatterTest, LocationTextKeepsTheFileOnOneLine) {
  struct Case {
    std::string File;
    std::string Text;
  };
  const Case cases[] = {
      {"tab\there.dorv.yaml", "tab\\there.dorv.yaml:1:2"},
      {"a\tb\nc\rd.dorv.yaml", "a\\tb\\nc\\rd.dorv.yaml:1:2"},
      {"line\xe2\x80\xa8para\xe2\x80\xa9next\xc2\x85.dorv.yaml", "line\\u2028para\\u2029next\\u0085.dorv.yaml:1:2"},
      {"\x1b[31m\a\x7f.dorv.yaml", "\\x1b[31m\\a\\x7f.dorv.yaml:1:2"},
      // Quotes, backslashes, other text beyond ASCII and invalid bytes stay as they are.
      {"say \"hi\" \\ caf\xc3\xa9 \xe2\x80\x93 \xff.dorv.yaml",
       "say \"hi\" \\ caf\xc3\xa9 \xe2\x80\x93 \xff.dorv.yaml:1:2"},
  };
  // Tabs, line breaks, the Unicode line and paragraph separators and other control characters are
  // escaped. Quotes, backslashes, other non-ASCII text and invalid bytes pass unchanged.
  for (const Case& c : cases) EXPECT_EQ(LocationText({c.File, 1, 2}), c.Text) << c.File;
}

TEST(HumanFormatterTest, AtAndNoteLinesOfAMultiLineFileNameStayOneLineEach) {
  diag::Diagnostic d = Sample();
  d.Location = {"two\nlines.dorv.yaml", 3, 7};
  d.Related = {{"first defined here", {"tab\there.dorv.yaml", 1, 2}}};
  d.DocumentationURL = "";
  // Both the at line and the note line carry the escaped name, so the block keeps its fixed count
  // of lines.
  EXPECT_EQ(Human({d}, false),
            "warning: dorv/modeling/aggregate-without-events\n"
            "  at two\\nlines.dorv.yaml:3:7\n"
            "  aggregate \"book\" has no events\n"
            "  note: first defined here (tab\\there.dorv.yaml:1:2)\n");
  // JSON carries the name itself, in JSON's own escapes.
  std::string json = Json({d});
  // The JSON output carries the raw file name in standard JSON escapes, not in LocationText's
  // form.
  EXPECT_NE(json.find("\"file\": \"two\\nlines.dorv.yaml\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"file\": \"tab\\there.dorv.yaml\""), std::string::npos) << json;
}

TEST(HumanFormatterTest, WriteErrorIsReturnedUnchanged) {
  FailingWriter out;
  // The error from the failing write comes back as it is, with no text added.
  base::Status status = HumanFormatter(false).Format(out, {Sample()});
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().Message(), "write /dev/full: no space left on device");
}

// An empty list still writes a complete array followed by a newline.
TEST(JSONFormatterTest, NoFindingsIsEmptyArray) { EXPECT_EQ(Json({}), "[]\n"); }

TEST(JSONFormatterTest, IndentedFieldOrderAndLeftOutKeys) {
  diag::Diagnostic bare = Sample();
  bare.Location = {};
  bare.DocumentationURL = "";
  bare.Severity = diag::Severity::kError;
  diag::Diagnostic notes = Sample();
  notes.Related = {{"one", {"a.dorv.yaml", 1, 2}}, {"two", {}}};
  // Fields appear in a fixed order with two-space indentation. location is always written, even
  // when empty. related is left out when there are no notes, and documentationUrl when the link is
  // empty.
  EXPECT_EQ(Json({bare, notes}),
            R"([
  {
    "ruleId": "dorv/modeling/aggregate-without-events",
    "severity": "error",
    "message": "aggregate \"book\" has no events",
    "location": {
      "file": "",
      "line": 0,
      "column": 0
    }
  },
  {
    "ruleId": "dorv/modeling/aggregate-without-events",
    "severity": "warning",
    "message": "aggregate \"book\" has no events",
    "location": {
      "file": "lib/book.dorv.yaml",
      "line": 3,
      "column": 7
    },
    "related": [
      {
        "message": "one",
        "location": {
          "file": "a.dorv.yaml",
          "line": 1,
          "column": 2
        }
      },
      {
        "message": "two",
        "location": {
          "file": "",
          "line": 0,
          "column": 0
        }
      }
    ],
    "documentationUrl": "https://dorv.dev/reference/linter-rules/#modeling-aggregate-without-events"
  }
]
)");
}

TEST(JSONFormatterTest, StringEscapes) {
  struct Case {
    std::string In;
    std::string Out;
  };
  const Case cases[] = {
      {"a<b>&c", R"("a\u003cb\u003e\u0026c")"},
      {"quote \" back \\", R"("quote \" back \\")"},
      {"\n\r\t\b\f", R"("\n\r\t\b\f")"},
      {std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001f\x7f\""},
      {std::string("nul\0!", 5), R"("nul\u0000!")"},
      {"line\u2028para\u2029", R"("line\u2028para\u2029")"},
      {"Grüße 日本 😀", "\"Grüße 日本 😀\""},
      {"C:\\model\\a.dorv.yaml", R"("C:\\model\\a.dorv.yaml")"},
      // Invalid UTF-8: a stray continuation byte, a truncated sequence, an overlong form.
      {"a\x80z", R"("a\ufffdz")"},
      {"\xe6\x97", R"("\ufffd\ufffd")"},
      {"\xc0\xaf", R"("\ufffd\ufffd")"},
      {"/", R"("/")"},
  };
  for (const Case& c : cases) {
    diag::Diagnostic d;
    d.Message = c.In;
    std::string text = Json({d});
    // 11 is the length of "message": plus its space, so the cut starts at the value. The value
    // then ends before the comma and newline that precede location.
    std::string line = text.substr(text.find("\"message\": ") + 11);
    line = line.substr(0, line.find(",\n"));
    EXPECT_EQ(line, c.Out) << c.In;
  }
}

TEST(JSONFormatterTest, EscapesEveryTextField) {
  diag::Diagnostic d;
  d.RuleID = "<r>";
  d.Location.File = "a&b";
  d.Related = {{"<n>", {"<f>", 1, 1}}};
  d.DocumentationURL = "https://x/?a=1&b=2";
  std::string text = Json({d});
  // No raw < or & survives in any text field, whether rule id, file, note text, note file or link.
  EXPECT_EQ(text.find('<'), std::string::npos);
  EXPECT_EQ(text.find('&'), std::string::npos);
  EXPECT_NE(text.find(R"("documentationUrl": "https://x/?a=1\u0026b=2")"), std::string::npos);
}

TEST(JSONFormatterTest, WriteErrorIsReturnedUnchanged) {
  FailingWriter out;
  // Even an empty list writes its brackets, so the failing writer is reached and its error
  // returned.
  base::Status status = JSONFormatter().Format(out, {});
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().Message(), "write /dev/full: no space left on device");
}

}  // namespace
}  // namespace reporter
