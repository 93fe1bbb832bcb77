// The views of the ubiquitous language: a term, its translations and the words
// it rejects.
#include "model/language_views.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/fixture.h"

namespace {

using testing_model::Doc;

// Parses one bounded-context document whose body is the given text and returns its first term, or
// an empty view when TermsOf finds none.
class TermViewTest : public ::testing::Test {
 protected:
  model::TermView FirstTerm(std::string_view ubiquitousLanguage) {
    file_ = testing_model::Parse("c.dorv.yaml", Doc("bounded-context", "c", ubiquitousLanguage));
    std::vector<model::TermView> terms = model::TermsOf(model::BoundedContextView(file_.Documents().at(0)));
    return terms.empty() ? model::TermView() : terms.front();
  }

 private:
  // Holds the parsed file that the returned term reads from; each FirstTerm call replaces it.
  parser::ParsedFile file_{""};
};

TEST_F(TermViewTest, TranslationIntoIsTheFirstOfExactlyThatLanguage) {
  model::TermView term = FirstTerm(
      "ubiquitousLanguage:\n"
      "- term: order\n"
      "  translations:\n"
      "  - {language: de, term: Auftrag}\n"
      "  - {language: de, term: Bestellung}\n"
      "  - {language: DE, term: AUFTRAG}\n"
      "  - {language: 3, term: drei}\n"
      "  - {language: '4', term: vier}");
  struct Case {
    std::string Language;
    std::optional<std::string> Term;
  };
  // Matching is exact. "de" finds the first of its two German entries, and "DE" finds only the
  // uppercase one. The unquoted 3 is a number, so no language matches it, while the quoted '4'
  // does.
  for (const Case& c : std::vector<Case>{
           {"de", "Auftrag"},
           {"DE", "AUFTRAG"},
           {"fr", std::nullopt},
           // A language that is no text matches no language.
           {"3", std::nullopt},
           {"4", "vier"},
       }) {
    std::optional<model::TranslationView> translation = term.TranslationInto(c.Language);
    // Both sides must agree on presence before the wording is compared.
    ASSERT_EQ(translation.has_value(), c.Term.has_value()) << c.Language;
    if (translation) {
      EXPECT_EQ(model::TextOf(translation->Term()), *c.Term) << c.Language;
    }
  }
}

TEST_F(TermViewTest, TermsAndTranslationsShareTheirWording) {
  model::TermView term = FirstTerm(
      "ubiquitousLanguage:\n"
      "- term: order\n"
      "  definition: what a customer buys\n"
      "  avoid: [{term: purchase, reason: legacy}]\n"
      "  translations:\n"
      "  - {language: de, term: Auftrag, definition: was ein Kunde kauft, avoid: [{term: Kauf}]}");
  // A term and its translation are read through the same wording accessors.
  EXPECT_EQ(model::TextOf(term.Definition()), "what a customer buys");
  ASSERT_EQ(term.AvoidList().size(), 1u);
  EXPECT_EQ(model::TextOf(term.AvoidList()[0].Reason()), "legacy");
  ASSERT_EQ(term.TranslationList().size(), 1u);
  model::WordingView translated = term.TranslationList()[0];
  EXPECT_EQ(model::TextOf(translated.Definition()), "was ein Kunde kauft");
  ASSERT_EQ(translated.AvoidList().size(), 1u);
  EXPECT_EQ(model::TextOf(translated.AvoidList()[0].Term()), "Kauf");
  // An avoided word given without a reason has a reason view that does not exist.
  EXPECT_FALSE(translated.AvoidList()[0].Reason().Exists());
}

TEST_F(TermViewTest, AContextWithoutATermSequenceHasNoTerms) {
  // The first body has no ubiquitousLanguage key; the second has one whose value is a scalar, not
  // a sequence.
  EXPECT_FALSE(FirstTerm("language: en").Exists());
  EXPECT_FALSE(FirstTerm("ubiquitousLanguage: order").Exists());
}

}  // namespace
