// Cases of dorv/structure/duplicate-translation-language: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/translation_cases.h"

namespace {

using namespace rules_testing;

class DuplicateTranslationLanguage : public RuleTest {
 protected:
  std::unique_ptr<rules::Rule> rule_ = RuleByID("dorv/structure/duplicate-translation-language");
};

TEST_F(DuplicateTranslationLanguage, EveryRepeatIsReportedButNotTheFirstOccurrence) {
  // Lines: 5 scope, 6 language, 7 ubiquitousLanguage, 8-10 the term, 11-14 its translations.
  Lines findings = Run(*rule_, Context("b", "en", Term("book", {"de", "fr", "de", "de"})));
  EXPECT_EQ(findings, (Lines{
                          "term \"book\" has more than one translation into \"de\" @m.dorv.yaml:13:20",
                          "term \"book\" has more than one translation into \"de\" @m.dorv.yaml:14:20",
                      }));
}

// Near misses: language codes compare case-sensitively, and repeats across different terms are
// counted separately. A language that is not text is ignored. Documents without a ubiquitous
// language, or whose translations are not a list, produce nothing.
TEST_F(DuplicateTranslationLanguage, NearMissesAreNotReported) {
  struct Case {
    const char* What;
    std::string Model;
  };
  const Case cases[] = {
      {"languages differ in case", Context("b", "en", Term("book", {"de", "DE"}))},
      {"each term translated once", Context("b", "en", Term("book", {"de"}) + Term("shelf", {"de"}))},
      {"a language that is no text", Context("b", "en", Term("book", {"12", "12"}))},
      {"no ubiquitous language", Doc("bounded-context", "b", "scope: {domain: d}")},
      {"translations no list",
       Doc("bounded-context", "b", "scope: {domain: d}\nubiquitousLanguage:\n  - {term: book, translations: de}")},
  };
  // Every near miss must yield an empty finding list; the label identifies which one failed.
  for (const Case& c : cases) EXPECT_EQ(Run(*rule_, c.Model), Lines{}) << c.What;
}

}  // namespace
