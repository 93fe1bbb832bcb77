/*
 * Tests that glossary::Build, given a model resolved from YAML documents, selects bounded contexts
 * by a path of segments, keeps only usable terms, trims and orders them, and picks translations
 * for a requested language. Each case compares the text from glossary::Render, or an "error: "
 * string holding the failure message. BuildTest parses one file, resolves it and keeps both in
 * members, so the model reference that Load returns stays valid through the Build call. Helper
 * functions build bounded-context documents and the expected section text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "glossary/glossary.h"
#include "model/fixture.h"
#include "resolver/resolver.h"

namespace {

using testing_model::Doc;

class BuildTest : public ::testing::Test {
 protected:
  // Resolves the documents as the pipeline would; the parsed file outlives the model.
  const model::Model& Load(const std::string& text) {
    // Clearing first keeps exactly one file in the model. Each Load overwrites resolution_, so a
    // model reference from an earlier call must not be used after the next one.
    files_.clear();
    files_.push_back(testing_model::Parse("m.dorv.yaml", text));
    // The resolution is kept in a member because Load returns a reference into it, not a copy.
    resolution_ = resolver::Resolve(files_);
    return resolution_.Model;
  }

  // The rendered glossary, or "error: " and the message.
  std::string Glossary(const std::string& text, const std::vector<std::string>& segments = {},
                       std::string_view language = "") {
    // An empty segment list selects the whole model. An empty language gives the same output as
    // the context's own language, as ContextsOwnLanguageNeedsNoTranslation checks.
    base::Result<glossary::Glossary> built = glossary::Build(Load(text), segments, language);
    if (!built.ok()) return "error: " + built.error().Message();
    return glossary::Render(*built);
  }

  std::vector<parser::ParsedFile> files_;
  resolver::Resolution resolution_;
};

// The scope line places the context under `domain`, and `body` follows it as more top-level keys.
// With an empty body, as for "warehouse/stock", the context has no ubiquitousLanguage and so gets
// no section.
std::string BoundedContext(std::string_view domain, std::string_view name, std::string_view body) {
  return Doc("bounded-context", name, "scope: {domain: " + std::string(domain) + "}\n" + std::string(body));
}

// One term named after where it lives, so the output shows which context a section is.
std::string ContextWithTerm(std::string_view domain, std::string_view name) {
  // For example, ("shop", "sales") gives the single term "shop-sales" with definition "d".
  return BoundedContext(domain, name,
                        "language: en\nubiquitousLanguage:\n  - {term: " + std::string(domain) + "-" +
                            std::string(name) + ", definition: d}");
}

// This is the inverse of ContextWithTerm. "shop/sales" splits at the first '/' into domain "shop"
// and context "sales", which gives "## sales", then "### shop-sales", then "d". A name without '/'
// makes find return npos, and npos + 1 wraps to 0, so both parts become the whole name.
std::string Sections(const std::vector<std::string>& names) {
  std::string text = "# Glossary\n";
  for (const std::string& name : names) {
    std::string domain = name.substr(0, name.find('/'));
    std::string context = name.substr(name.find('/') + 1);
    text += "\n## " + context + "\n\n### " + domain + "-" + context + "\n\nd\n";
  }
  return text;
}

TEST_F(BuildTest, ModelPathSelectsBoundedContexts) {
  const std::string model = Doc("domain", "shop") + Doc("domain", "warehouse") + Doc("domain", "idle") +
                            ContextWithTerm("shop", "sales") + ContextWithTerm("shop", "billing") +
                            ContextWithTerm("warehouse", "sales") + BoundedContext("warehouse", "stock", "") +
                            ContextWithTerm("ghost", "orphan");
  struct Case {
    std::vector<std::string> Segments;
    std::string Want;
  };
  // With no segments, sections sort by context name: billing < orphan < sales. Stock has no terms
  // and gets no section. Lookup is case-sensitive. An error names the first missing segment and
  // the path walked before it, so "more" after a missing "order" is never checked.
  const Case cases[] = {
      // Equal names across domains keep the order of their domains.
      {{}, Sections({"shop/billing", "ghost/orphan", "shop/sales", "warehouse/sales"})},
      {{"shop"}, Sections({"shop/billing", "shop/sales"})},
      {{"warehouse"}, Sections({"warehouse/sales"})},
      {{"idle"}, "# Glossary\n"},
      {{"shop", "sales"}, Sections({"shop/sales"})},
      {{"warehouse", "sales"}, Sections({"warehouse/sales"})},
      {{"warehouse", "stock"}, "# Glossary\n"},
      {{"nowhere"}, "error: no element \"nowhere\" under model root"},
      // A bounded context whose domain has no document is reached only through the whole model.
      {{"ghost"}, "error: no element \"ghost\" under model root"},
      {{"Shop"}, "error: no element \"Shop\" under model root"},
      {{"shop", "stock"}, "error: no element \"stock\" under \"shop\""},
      {{"idle", "sales"}, "error: no element \"sales\" under \"idle\""},
      {{"shop", "sales", "order"}, "error: no element \"order\" under \"shop/sales\""},
      {{"shop", "sales", "order", "more"}, "error: no element \"order\" under \"shop/sales\""},
      {{"shop", "nothing", "order"}, "error: no element \"nothing\" under \"shop\""},
  };
  for (const Case& c : cases) {
    std::string path;
    // The joined path only labels a failing case.
    for (const std::string& segment : c.Segments) path += "/" + segment;
    EXPECT_EQ(Glossary(model, c.Segments), c.Want) << "path " << path;
  }
}

// The three contexts are one with no language list, one whose ubiquitousLanguage is a mapping
// rather than a list, and one whose only term trims to empty. None of them yields a section.
TEST_F(BuildTest, ContextsWithoutUsableTermsGetNoSection) {
  EXPECT_EQ(
      Glossary(Doc("domain", "shop") + BoundedContext("shop", "plain", "") +
               BoundedContext("shop", "mapping", "language: en\nubiquitousLanguage: {term: a, definition: b}") +
               BoundedContext("shop", "blank", "language: en\nubiquitousLanguage:\n  - {term: ' ', definition: b}")),
      "# Glossary\n");
}

// Dropped entries: a blank term, a missing definition, a non-string term (123), a missing term and
// a bare scalar. The !!str tag keeps "42" as text, which sorts before "customer" by byte. The
// block definition keeps its inner newline and loses its trailing one. Avoid entries without a
// term or with a blank term are dropped. A missing or empty reason prints the note alone.
TEST_F(BuildTest, TermsAreTrimmedAndUnusableEntriesDropped) {
  EXPECT_EQ(Glossary(Doc("domain", "shop") + BoundedContext("shop", "sales", R"(language: en
ubiquitousLanguage:
  - {term: "  customer\t", definition: "  Someone who buys.\n"}
  - {term: "   ", definition: blank term}
  - {term: no definition}
  - {term: 123, definition: not a text}
  - {term: !!str 42, definition: a string-tagged number}
  - definition: no term
  - just a scalar
  - term: order
    definition: |
      A wish to buy,
      written down.
    avoid:
      - {term: " purchase ", reason: "  too formal "}
      - {reason: no term}
      - {term: "  ", reason: blank term}
      - {term: request}
      - {term: basket, reason: ""})")),
            "# Glossary\n\n## sales\n"
            "\n### 42\n\na string-tagged number\n"
            "\n### customer\n\nSomeone who buys.\n"
            "\n### order\n\nA wish to buy,\nwritten down.\n"
            "\n_Avoid the term \"purchase\"._ too formal\n"
            "\n_Avoid the term \"request\"._\n"
            "\n_Avoid the term \"basket\"._\n");
}

// Byte order puts 'A' (0x41) before 'a' (0x61), and the two "apple" entries stay in document
// order: first, then second.
TEST_F(BuildTest, TermsAreInByteOrderWithEqualTermsInDocumentOrder) {
  EXPECT_EQ(Glossary(Doc("domain", "shop") + BoundedContext("shop", "sales", R"(language: en
ubiquitousLanguage:
  - {term: banana, definition: b}
  - {term: apple, definition: first}
  - {term: Apple, definition: A}
  - {term: apple, definition: second})")),
            "# Glossary\n\n## sales\n"
            "\n### Apple\n\nA\n"
            "\n### apple\n\nfirst\n"
            "\n### apple\n\nsecond\n"
            "\n### banana\n\nb\n");
}

// A context in English with a German translation for one of two terms.
const std::string kTranslated = Doc("domain", "shop") + BoundedContext("shop", "sales", R"(language: en
ubiquitousLanguage:
  - term: customer
    definition: Someone who buys.
    avoid: [{term: client, reason: too vague}]
    translations:
      - {language: de-AT, term: Kundschaft, definition: Wer kauft (AT).}
      - language: de
        term: Kunde
        definition: Wer kauft.
        avoid: [{term: Abnehmer}]
      - {language: de, term: Käufer, definition: the second German translation is never used}
  - {term: order, definition: A wish to buy., avoid: [{term: purchase}]})");

// For "de" only the exact tag matches, so "de-AT" is skipped and the first "de" wins over Käufer.
// The translation's own avoid list replaces "client". "order" has no German translation, so it
// stays in English with a note and its English avoid entries.
TEST_F(BuildTest, RequestedLanguageUsesTheTranslationWithItsOwnRejectedTerms) {
  EXPECT_EQ(Glossary(kTranslated, {}, "de"),
            "# Glossary\n\n## sales\n"
            "\n### Kunde\n\nWer kauft.\n"
            "\n_Avoid the term \"Abnehmer\"._\n"
            "\n### order\n\nA wish to buy.\n"
            "\n_No translation into de._\n"
            "\n_Avoid the term \"purchase\"._\n");
  // The exact "de-AT" match has no avoid list, so customer shows no avoid note at all, not even
  // the English "client".
  EXPECT_EQ(Glossary(kTranslated, {"shop", "sales"}, "de-AT"),
            "# Glossary\n\n## sales\n"
            "\n### Kundschaft\n\nWer kauft (AT).\n"
            "\n### order\n\nA wish to buy.\n"
            "\n_No translation into de-AT._\n"
            "\n_Avoid the term \"purchase\"._\n");
}

// Asking for the context's own language, or for none, shows the source terms with their avoid
// notes and no missing-translation notes.
TEST_F(BuildTest, ContextsOwnLanguageNeedsNoTranslation) {
  const std::string own =
      "# Glossary\n\n## sales\n"
      "\n### customer\n\nSomeone who buys.\n"
      "\n_Avoid the term \"client\"._ too vague\n"
      "\n### order\n\nA wish to buy.\n"
      "\n_Avoid the term \"purchase\"._\n";
  EXPECT_EQ(Glossary(kTranslated), own);
  EXPECT_EQ(Glossary(kTranslated, {}, "en"), own);
}

// With no language of its own, the context matches no request, so even "en" takes the "en"
// translation.
TEST_F(BuildTest, ContextWithoutLanguageIsAlwaysTranslated) {
  EXPECT_EQ(Glossary(Doc("domain", "shop") + BoundedContext("shop", "sales", R"(ubiquitousLanguage:
  - term: customer
    definition: Someone who buys.
    translations: [{language: en, term: patron, definition: Someone who is served.}])"),
                     {}, "en"),
            "# Glossary\n\n## sales\n\n### patron\n\nSomeone who is served.\n");
}

// A matching translation that lacks a definition, or whose term trims to empty, drops the whole
// item rather than falling back to the source term.
TEST_F(BuildTest, FoundTranslationWithoutTermOrDefinitionDropsTheItem) {
  EXPECT_EQ(Glossary(Doc("domain", "shop") + BoundedContext("shop", "sales", R"(language: en
ubiquitousLanguage:
  - term: customer
    definition: Someone who buys.
    translations: [{language: de, term: Kunde}]
  - term: order
    definition: A wish to buy.
    translations: [{language: de, term: "  ", definition: Bestellung}]
  - term: invoice
    definition: A bill.
    translations: [{language: de, term: Rechnung, definition: Eine Forderung.}])"),
                     {}, "de"),
            "# Glossary\n\n## sales\n\n### Rechnung\n\nEine Forderung.\n");
}

TEST_F(BuildTest, EachSelectedContextIsTranslatedOnItsOwnLanguage) {
  const std::string model =
      Doc("domain", "shop") +
      BoundedContext("shop", "billing",
                     "language: de\nubiquitousLanguage:\n  - {term: Rechnung, definition: Eine Forderung.}") +
      BoundedContext("shop", "sales",
                     "language: en\nubiquitousLanguage:\n  - {term: order, definition: A wish to buy.}");
  // Billing is already German and stays as written. Sales is English, has no German translation
  // and gets the note.
  EXPECT_EQ(Glossary(model, {"shop"}, "de"),
            "# Glossary\n"
            "\n## billing\n\n### Rechnung\n\nEine Forderung.\n"
            "\n## sales\n\n### order\n\nA wish to buy.\n\n_No translation into de._\n");
}

}  // namespace
