#include "msg/format.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct QuoteCase {
  std::string Input;
  std::string Quoted;
};

TEST(Quote, EscapesLikeAGoQuotedString) {
  const QuoteCase cases[] = {
      {"plain", "\"plain\""},
      {"", "\"\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"back\\slash", "\"back\\\\slash\""},
      {"\a\b\f\n\r\t\v", "\"\\a\\b\\f\\n\\r\\t\\v\""},
      {std::string("nul\0", 4), "\"nul\\x00\""},
      {"\x1b[0m", "\"\\x1b[0m\""},
      {"\x7f", "\"\\x7f\""},
      {"caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac", "\"caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac\""},
      {"\xff", "\"\\xff\""},
      {"a\xc3", "\"a\\xc3\""},
      {"\xc2\x85", "\"\\u0085\""},
      {"\xe2\x80\xa8", "\"\\u2028\""},
      {"\xef\xbb\xbf", "\"\\ufeff\""},
      {"\xf3\xa0\x80\x81", "\"\\U000e0001\""},
      {"\xf0\x9f\x98\x80", "\"\xf0\x9f\x98\x80\""},
  };
  for (const auto& c : cases) EXPECT_EQ(msg::Quote(c.Input), c.Quoted) << c.Input;
}

// Human output keeps text as it is but for control characters, which read as
// inside a %q text; line feeds and tabs keep multi-line text in lines.
TEST(EscapeControls, EscapesControlCharactersOnly) {
  const QuoteCase cases[] = {
      {"plain text, \"quotes\" and \\ stay", "plain text, \"quotes\" and \\ stay"},
      {"", ""},
      {"two\nlines\tand a tab", "two\nlines\tand a tab"},
      {"\a\b\f\r\v", "\\a\\b\\f\\r\\v"},
      {"\x1b[31mred\x1b]0;title\a", "\\x1b[31mred\\x1b]0;title\\a"},
      {std::string("nul\0", 4), "nul\\x00"},
      {"\x01\x1f\x7f", "\\x01\\x1f\\x7f"},
      {"\xc2\x80 \xc2\x9b \xc2\x9f", "\\u0080 \\u009b \\u009f"},
      // Printable text beyond ASCII, a no-break space and invalid bytes are not controls.
      {"caf\xc3\xa9 \xc2\xa0 \xe2\x80\xa8", "caf\xc3\xa9 \xc2\xa0 \xe2\x80\xa8"},
      {"\xff \xc2", "\xff \xc2"},
  };
  for (const auto& c : cases) EXPECT_EQ(msg::EscapeControls(c.Input), c.Quoted) << c.Input;
}

// A text kept on one line: the controls as above, and tabs and every character
// that ends a line as %q writes them.
TEST(EscapeOneLine, EscapesControlsTabsAndLineBreaks) {
  const QuoteCase cases[] = {
      {"plain text, \"quotes\" and \\ stay", "plain text, \"quotes\" and \\ stay"},
      {"", ""},
      {"two\nlines\tand a tab", "two\\nlines\\tand a tab"},
      {"cr\r\n", "cr\\r\\n"},
      {"\xc2\x85 \xe2\x80\xa8 \xe2\x80\xa9", "\\u0085 \\u2028 \\u2029"},
      {"\a\b\f\v\x1b[31m", "\\a\\b\\f\\v\\x1b[31m"},
      {std::string("nul\0", 4), "nul\\x00"},
      {"\x7f \xc2\x9b", "\\x7f \\u009b"},
      // Other characters whose UTF-8 form starts like the separators' (a dash, an
      // ellipsis, a bidi mark: none ends a line), a no-break space and invalid bytes stay.
      {"\xe2\x80\x93 \xe2\x80\xa6 \xe2\x80\xaa caf\xc3\xa9 \xc2\xa0",
       "\xe2\x80\x93 \xe2\x80\xa6 \xe2\x80\xaa caf\xc3\xa9 \xc2\xa0"},
      {"\xff \xc2 \xe2\x80", "\xff \xc2 \xe2\x80"},
  };
  for (const auto& c : cases) EXPECT_EQ(msg::EscapeOneLine(c.Input), c.Quoted) << c.Input;
}

// The path an error names is escaped for the Error line wherever the text
// holds it, also after wrapping; the rest of the text, line breaks of its own
// included, is the message as it stands.
TEST(ErrorLineText, EscapesOnlyTheNamedPath) {
  auto named = [](std::string text, std::string path) {
    return base::Error(std::move(text), std::make_shared<base::PathDetail>(std::move(path)));
  };
  const base::Error escapeAndLineFeed = named("read m/x\x1b[31my\nz.yaml: not a regular file", "m/x\x1b[31my\nz.yaml");
  const struct {
    base::Error Error;
    std::string Line;
  } cases[] = {
      {base::Error("unknown command \"lnt\"\n\nDid you mean this?\n\tlint\n"),
       "unknown command \"lnt\"\n\nDid you mean this?\n\tlint\n"},
      {named("open a/b: permission denied", "a/b"), "open a/b: permission denied"},
      {escapeAndLineFeed, "read m/x\\x1b[31my\\nz.yaml: not a regular file"},
      {msg::Errorf("cannot write:\n%w", escapeAndLineFeed),
       "cannot write:\nread m/x\\x1b[31my\\nz.yaml: not a regular file"},
      {named("rename a\tb a\tb.tmp: busy", "a\tb a\tb.tmp"), "rename a\\tb a\\tb.tmp: busy"},
      {named("mkdir \n: exists; \n again", "\n"), "mkdir \\n: exists; \\n again"},
  };
  for (const auto& c : cases) EXPECT_EQ(msg::ErrorLineText(c.Error), c.Line) << c.Error.Message();
}

TEST(Sprintf, FillsEachVerb) {
  base::Error wrapped("permission denied");
  EXPECT_EQ(msg::Sprintf("aggregate %q has no events", "order"), "aggregate \"order\" has no events");
  EXPECT_EQ(msg::Sprintf("%v and %s", "a", std::string("b")), "a and b");
  EXPECT_EQ(msg::Sprintf("accepts at most %d arg(s), received %d", 1, size_t{2}),
            "accepts at most 1 arg(s), received 2");
  EXPECT_EQ(msg::Sprintf("cannot access %q: %w", "x", wrapped), "cannot access \"x\": permission denied");
  EXPECT_EQ(msg::Sprintf("unknown shorthand flag: %q in -%s", msg::Rune{'x'}, "dx"),
            "unknown shorthand flag: 'x' in -dx");
  EXPECT_EQ(msg::Sprintf("%v %v", true, 1.5), "true 1.5");
  EXPECT_EQ(msg::Sprintf("100%% sure"), "100% sure");
  // A pattern short of an argument does not compile; the formatter itself prints the gap.
  const msg::Arg one[] = {"one"};
  EXPECT_EQ(msg::FormatArgs("%q and %q", one, 1), "\"one\" and %!q(MISSING)");
}

struct ErrDetail : base::ErrorDetail {
  int Code = 7;
};

// What the compile-time check of a literal pattern counts.
static_assert(msg::PlaceholderCount("aggregate %q has no events") == 1);
static_assert(msg::PlaceholderCount("100%% sure") == 0);
static_assert(msg::PlaceholderCount("%v and %s, %d%%: %w") == 4);
static_assert(msg::PlaceholderCount("a trailing %") == 0);

TEST(Errorf, KeepsTheWrappedDetail) {
  base::Error inner("inner", std::make_shared<ErrDetail>());
  base::Error outer = msg::Errorf("outer: %w", inner);
  EXPECT_EQ(outer.Message(), "outer: inner");
  ASSERT_NE(outer.As<ErrDetail>(), nullptr);
  EXPECT_EQ(outer.As<ErrDetail>()->Code, 7);
  EXPECT_EQ(msg::Errorf("plain %d", 3).As<ErrDetail>(), nullptr);
}

TEST(FormatFloat, ShortestDecimal) {
  EXPECT_EQ(msg::FormatFloat(1.5), "1.5");
  EXPECT_EQ(msg::FormatFloat(100), "100");
  EXPECT_EQ(msg::FormatFloat(0.0001), "0.0001");
  EXPECT_EQ(msg::FormatFloat(0.00001), "1e-05");
  EXPECT_EQ(msg::FormatFloat(1e21), "1e+21");
  EXPECT_EQ(msg::FormatFloat(-2.25), "-2.25");
}

TEST(RuneCount, CountsCodePointsAndEachInvalidByteAsOne) {
  EXPECT_EQ(msg::RuneCount(""), 0u);
  EXPECT_EQ(msg::RuneCount("abc"), 3u);
  EXPECT_EQ(msg::RuneCount("K\xc3\xa4se"), 4u);        // a two-byte letter
  EXPECT_EQ(msg::RuneCount("\xf0\x9f\x98\x80!"), 2u);  // a four-byte emoji
  EXPECT_EQ(msg::RuneCount("a\xff\xe2\x82"), 4u);      // a stray byte and a cut sequence
}

}  // namespace
