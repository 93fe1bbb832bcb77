// Cases of dorv/structure/translation-into-own-language: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/translation_cases.h"

namespace {

using namespace rules_testing;

// Each test gets the rule by id once, through the fixture field.
class TranslationIntoOwnLanguage : public RuleTest {
 protected:
  std::unique_ptr<rules::Rule> rule_ = RuleByID("dorv/structure/translation-into-own-language");
};

TEST_F(TranslationIntoOwnLanguage, EveryTranslationIntoTheContextsLanguageIsReported) {
  // en appears twice among the translations of book. Both are reported, on the first and third
  // translation lines, at column 20 where the language value starts.
  std::string model = Context("b", "en", Term("book", {"en", "fr", "en"}));
  EXPECT_EQ(
      Run(*rule_, model),
      (Lines{
          "term \"book\" is translated into \"en\", which is the language of bounded context \"b\" @m.dorv.yaml:11:20",
          "term \"book\" is translated into \"en\", which is the language of bounded context \"b\" @m.dorv.yaml:13:20",
      }));
  // The same model has one repeat of en for the other translation rule, at the second.
  std::unique_ptr<rules::Rule> duplicates = RuleByID("dorv/structure/duplicate-translation-language");
  EXPECT_EQ(Run(*duplicates, model),
            (Lines{"term \"book\" has more than one translation into \"en\" @m.dorv.yaml:13:20"}));
}

TEST_F(TranslationIntoOwnLanguage, ContextsAreWalkedByName) {
  // zoo is written before atlas, yet atlas's finding comes first, so contexts are walked by name.
  Lines findings =
      Run(*rule_, Context("zoo", "de", Term("tier", {"de"})) + Context("atlas", "de", Term("karte", {"de"})));
  // Asserting the count first stops the test before indexing a short result.
  ASSERT_EQ(findings.size(), 2u);
  // rfind with position 0 checks that the finding starts with the prefix.
  EXPECT_EQ(findings[0].rfind("term \"karte\"", 0), 0u) << findings[0];
  EXPECT_EQ(findings[1].rfind("term \"tier\"", 0), 0u) << findings[1];
}

TEST_F(TranslationIntoOwnLanguage, NearMissesAreNotReported) {
  struct Case {
    const char* What;
    std::string Model;
  };
  // Languages compare case-sensitively, an empty language adds no language line, and 12 parses as
  // a number rather than text, so none of these cases report.
  const Case cases[] = {
      {"a context without language", Context("b", "", Term("book", {"en"}))},
      {"other languages only", Context("b", "en", Term("book", {"de", "fr"}))},
      {"the language in another case", Context("b", "en", Term("book", {"EN"}))},
      {"a context language that is no text", Context("b", "12", Term("book", {"12"}))},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(*rule_, c.Model), Lines{}) << c.What;
}

}  // namespace
