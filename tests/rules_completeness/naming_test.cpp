// The naming and translation rules: ambiguous-name, duplicate-translation-language
// and translation-into-own-language.

#include <gtest/gtest.h>

#include "rule_fixture.h"

namespace {

using rules_testing::Doc;
using rules_testing::Lines;
using rules_testing::RuleTest;

// A single scope line placing every document that uses it in bounded context b of domain d, so
// same-named elements share one namespace.
const std::string kInB = "scope: {domain: d, boundedContext: b}";

class AmbiguousNameTest : public RuleTest {
 protected:
  std::unique_ptr<rules::Rule> rule = rules::newAmbiguousNameRule();
};

// Each file holds one document, so both names sit at 4:7 of their own file. The finding goes on
// the later definition, and the note, indented two spaces, points at the first.
TEST_F(AmbiguousNameTest, LaterDefinitionIsReportedWithANoteAtTheFirst) {
  // The entity comes first by file, although aggregates are indexed first.
  Lines findings =
      Run(*rule, {{"a.dorv.yaml", Doc("entity", "order", kInB)}, {"b.dorv.yaml", Doc("aggregate", "order", kInB)}});
  EXPECT_EQ(findings, (Lines{
                          "\"order\" names both an entity and an aggregate in bounded-context \"b\" @b.dorv.yaml:4:7",
                          "  entity \"order\" defined here @a.dorv.yaml:4:7",
                      }));
}

TEST_F(AmbiguousNameTest, ThreeKindsGiveTwoFindingsPointingBackToTheFirst) {
  Lines findings =
      Run(*rule, Doc("value-object", "order", kInB) + Doc("aggregate", "order", kInB) + Doc("entity", "order", kInB));
  EXPECT_EQ(findings,
            (Lines{
                "\"order\" names both a value-object and an aggregate in bounded-context \"b\" @m.dorv.yaml:9:7",
                "  value-object \"order\" defined here @m.dorv.yaml:4:7",
                "\"order\" names both a value-object and an entity in bounded-context \"b\" @m.dorv.yaml:14:7",
                "  value-object \"order\" defined here @m.dorv.yaml:4:7",
            }));
}

// Aggregate and entity take "an" in the messages; the other kinds shown take "a".
TEST_F(AmbiguousNameTest, EveryKindReadsWithItsArticle) {
  Lines findings =
      Run(*rule, Doc("dynamic-consistency-boundary", "pricing", kInB) + Doc("domain-service", "pricing", kInB));
  EXPECT_EQ(findings,
            (Lines{
                "\"pricing\" names both a dynamic-consistency-boundary and a domain-service in bounded-context \"b\" "
                "@m.dorv.yaml:9:7",
                "  dynamic-consistency-boundary \"pricing\" defined here @m.dorv.yaml:4:7",
            }));
}

TEST_F(AmbiguousNameTest, NearMissesAreNotReported) {
  struct Case {
    const char* what;
    std::string model;
  };
  // Elements must share the name exactly, with no plural folding, as well as domain and bounded
  // context. Read-model, query and actor names never clash with an aggregate's.
  const Case cases[] = {
      {"two bounded contexts",
       Doc("aggregate", "order", kInB) + Doc("entity", "order", "scope: {domain: d, boundedContext: c}")},
      {"two domains",
       Doc("aggregate", "order", kInB) + Doc("entity", "order", "scope: {domain: e, boundedContext: b}")},
      {"different names", Doc("aggregate", "order", kInB) + Doc("entity", "orders", kInB)},
      {"kinds outside the namespace", Doc("aggregate", "order", kInB) + Doc("read-model", "order", kInB) +
                                          Doc("query", "order", kInB) + Doc("actor", "order", kInB)},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(*rule, c.model), Lines{}) << c.what;
}

// A bounded context of domain d whose ubiquitous language is `terms`.
std::string Context(const std::string& name, const std::string& language, const std::string& terms) {
  // The scope comes first, so with a language given the body's lines are 5 scope, 6 language and 7
  // ubiquitousLanguage, with the terms following.
  std::string body = "scope: {domain: d}\n";
  // An empty language leaves the line out, which moves every later line up by one.
  if (!language.empty()) body += "language: " + language + "\n";
  return Doc("bounded-context", name, body + "ubiquitousLanguage:\n" + terms);
}

// One term entry with translations into the given languages, one line each.
std::string Term(const std::string& term, std::initializer_list<const char*> languages) {
  // Each term takes three lines (term, definition, the translations header), plus one line per
  // language, indented to sit under ubiquitousLanguage.
  std::string text = "  - term: " + term + "\n    definition: the " + term + "\n    translations:\n";
  for (const char* language : languages)
    text += "      - {language: " + std::string(language) + ", term: t, definition: x}\n";
  return text;
}

class DuplicateTranslationLanguageTest : public RuleTest {
 protected:
  std::unique_ptr<rules::Rule> rule = rules::newDuplicateTranslationLanguageRule();
};

TEST_F(DuplicateTranslationLanguageTest, EveryRepeatIsReportedButNotTheFirstOccurrence) {
  // Lines: 5 scope, 6 language, 7 ubiquitousLanguage, 8-10 the term, 11-14 its translations.
  Lines findings = Run(*rule, Context("b", "en", Term("book", {"de", "fr", "de", "de"})));
  EXPECT_EQ(findings, (Lines{
                          "term \"book\" has more than one translation into \"de\" @m.dorv.yaml:13:20",
                          "term \"book\" has more than one translation into \"de\" @m.dorv.yaml:14:20",
                      }));
}

TEST_F(DuplicateTranslationLanguageTest, NearMissesAreNotReported) {
  struct Case {
    const char* what;
    std::string model;
  };
  // Languages are compared case-sensitively and per term, so two terms may each use de. A language
  // like 12, which is not text, is skipped even when repeated, and so are a missing ubiquitous
  // language and a translations value that is not a list.
  const Case cases[] = {
      {"languages differ in case", Context("b", "en", Term("book", {"de", "DE"}))},
      {"each term translated once", Context("b", "en", Term("book", {"de"}) + Term("shelf", {"de"}))},
      {"a language that is no text", Context("b", "en", Term("book", {"12", "12"}))},
      {"no ubiquitous language", Doc("bounded-context", "b", "scope: {domain: d}")},
      {"translations no list",
       Doc("bounded-context", "b", "scope: {domain: d}\nubiquitousLanguage:\n  - {term: book, translations: de}")},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(*rule, c.model), Lines{}) << c.what;
}

class TranslationIntoOwnLanguageTest : public RuleTest {
 protected:
  std::unique_ptr<rules::Rule> rule = rules::newTranslationIntoOwnLanguageRule();
};

TEST_F(TranslationIntoOwnLanguageTest, EveryTranslationIntoTheContextsLanguageIsReported) {
  std::string model = Context("b", "en", Term("book", {"en", "fr", "en"}));
  EXPECT_EQ(
      Run(*rule, model),
      (Lines{
          "term \"book\" is translated into \"en\", which is the language of bounded context \"b\" @m.dorv.yaml:11:20",
          "term \"book\" is translated into \"en\", which is the language of bounded context \"b\" @m.dorv.yaml:13:20",
      }));
  // The same model has one repeat of en for the other translation rule, at the second.
  std::unique_ptr<rules::Rule> duplicates = rules::newDuplicateTranslationLanguageRule();
  // The duplicate rule on the same model reports only the second en, so the two rules report
  // different sets of lines.
  EXPECT_EQ(Run(*duplicates, model),
            (Lines{"term \"book\" has more than one translation into \"en\" @m.dorv.yaml:13:20"}));
}

TEST_F(TranslationIntoOwnLanguageTest, ContextsAreWalkedByName) {
  // zoo is written first, but atlas's term "karte" is reported first, so contexts are visited in
  // name order.
  Lines findings =
      Run(*rule, Context("zoo", "de", Term("tier", {"de"})) + Context("atlas", "de", Term("karte", {"de"})));
  ASSERT_EQ(findings.size(), 2u);
  EXPECT_EQ(findings[0].rfind("term \"karte\"", 0), 0u) << findings[0];
  EXPECT_EQ(findings[1].rfind("term \"tier\"", 0), 0u) << findings[1];
}

TEST_F(TranslationIntoOwnLanguageTest, NearMissesAreNotReported) {
  struct Case {
    const char* what;
    std::string model;
  };
  // A context without a language line reports nothing. The comparison is case-sensitive, and a
  // context language like 12, which is not text, matches nothing even against the same value.
  const Case cases[] = {
      {"a context without language", Context("b", "", Term("book", {"en"}))},
      {"other languages only", Context("b", "en", Term("book", {"de", "fr"}))},
      {"the language in another case", Context("b", "en", Term("book", {"EN"}))},
      {"a context language that is no text", Context("b", "12", Term("book", {"12"}))},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(*rule, c.model), Lines{}) << c.what;
}

}  // namespace
