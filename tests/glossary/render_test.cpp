/*
 * Tests the text layout of glossary::Render: the "# Glossary" heading, and a blank line before
 * each "##" section, each "###" term and each note after a definition. The missing-translation
 * note precedes the avoid notes. Also tests how AvoidNote quotes a rejected term and which
 * characters TrimSpace removes.
 */
#include <gtest/gtest.h>

#include "glossary/glossary.h"

namespace {

using glossary::Avoid;
using glossary::Glossary;
using glossary::Section;
using glossary::Term;

// With no sections, only the heading line remains, still ending in a newline.
TEST(Render, GlossaryWithoutSectionsIsTheHeadingAlone) { EXPECT_EQ(glossary::Render(Glossary{}), "# Glossary\n"); }

TEST(Render, TermWithMissingTranslationAndRejectedTerms) {
  Glossary glossary{
      .Sections = {Section{
          .BoundedContext = "sales",
          .Terms = {Term{.Term = "customer",
                         .Definition = "Someone who buys.",
                         .Avoid = {Avoid{.Term = "client", .Reason = "too vague"}, Avoid{.Term = "buyer"}},
                         .MissingTranslation = "de"}},
      }}};
  // An avoid entry without a reason ends at the closing underscore, with no trailing space.
  EXPECT_EQ(glossary::Render(glossary),
            "# Glossary\n"
            "\n"
            "## sales\n"
            "\n"
            "### customer\n"
            "\n"
            "Someone who buys.\n"
            "\n"
            "_No translation into de._\n"
            "\n"
            "_Avoid the term \"client\"._ too vague\n"
            "\n"
            "_Avoid the term \"buyer\"._\n");
}

TEST(Render, SectionsAndTermsInTheirOrderWithDefinitionsUnchanged) {
  Glossary glossary{.Sections = {
                        Section{.BoundedContext = "billing",
                                .Terms = {Term{.Term = "invoice", .Definition = "First line.\nSecond *line*."},
                                          Term{.Term = "payment", .Definition = "Money received."}}},
                        Section{.BoundedContext = "sales", .Terms = {Term{.Term = "order", .Definition = "A wish."}}},
                    }};
  // Definitions are copied unescaped: the newline and the Markdown emphasis stay, and sections and
  // terms keep their given order.
  EXPECT_EQ(glossary::Render(glossary),
            "# Glossary\n"
            "\n## billing\n"
            "\n### invoice\n\nFirst line.\nSecond *line*.\n"
            "\n### payment\n\nMoney received.\n"
            "\n## sales\n"
            "\n### order\n\nA wish.\n");
}

TEST(AvoidNote, QuotesTheTermWithEscapesAndKeepsLetters) {
  // Quotes and backslashes are escaped and a tab becomes \t, while the non-ASCII letters in
  // "Bestellbestätigung" are written as they are.
  EXPECT_EQ(glossary::AvoidNote("say \"hi\"\\", ""), "_Avoid the term \"say \\\"hi\\\"\\\\\"._");
  EXPECT_EQ(glossary::AvoidNote("Bestellbestätigung", "zu lang"), "_Avoid the term \"Bestellbestätigung\"._ zu lang");
  EXPECT_EQ(glossary::AvoidNote("tab\there", ""), "_Avoid the term \"tab\\there\"._");
}

TEST(TrimSpace, RemovesUnicodeWhiteSpaceAtBothEndsOnly) {
  struct Case {
    std::string_view Text;
    std::string_view Want;
  };
  // Trimmed characters include NBSP, the ideographic space, the em space, NEL, and the line and
  // paragraph separators. Inner spaces, the zero-width space and the invalid byte 0xff are kept,
  // and "ß" is left unchanged.
  const Case cases[] = {
      {"", ""},
      {" \t\r\n\v\f", ""},
      {"  customer  ", "customer"},
      {"due date", "due date"},
      {"\u00A0\u3000Kunde\u2003\u0085", "Kunde"},
      {"\u2028a\u2029", "a"},
      {"\u200Bzero-width\u200B", "\u200Bzero-width\u200B"},  // no White_Space property
      {" \xff ", "\xff"},                                    // invalid bytes are kept
      {"Straße ", "Straße"},
  };
  for (const Case& c : cases) EXPECT_EQ(glossary::TrimSpace(c.Text), c.Want) << c.Text;
}

}  // namespace
