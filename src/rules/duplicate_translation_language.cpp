/*
 * Reports every translation of a ubiquitous-language term whose language repeats an earlier
 * translation of that same term. Check walks bounded contexts in name order and each context's
 * terms. For each term it keeps a set of the language tags seen so far, so findings come out in a
 * fixed order and the first translation into a language always stands.
 */
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "model/language_views.h"
#include "msg/format.h"
#include "rules/catalog.h"
#include "rules/finding.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class DuplicateTranslationLanguageRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/structure/duplicate-translation-language",
        .Severity = diag::Severity::kError,
        .Extension = kCore,
        .Description =
            "A term of a bounded context's ubiquitous language may be translated into other languages, but into "
            "each language only once: two translations into the same language leave readers and generated "
            "glossaries with two competing words for one concept. Every translation of a term whose `language` "
            "repeats that of an earlier translation of the same term is reported at its `language`; the first "
            "one stands. Languages are compared exactly as written, so `de` and `DE` are different languages.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    // Sorting by name fixes the order of findings regardless of how the model stores its contexts.
    for (const model::BoundedContextView& context : sortedByName(model.BoundedContexts())) {
      for (const model::TermView& entry : model::TermsOf(context)) {
        std::string_view term = model::TextOf(entry.Term());
        // Fresh for each term, so two different terms may each have a translation into the same
        // language.
        std::set<std::string_view> languages;
        for (const model::TranslationView& translation : entry.TranslationList()) {
          ast::Node language = translation.Language();
          std::optional<std::string_view> tag = language.Text();
          // A language node without text is neither recorded nor reported.
          if (!tag) continue;
          // insert reports whether the tag was new; with translations into de, en, de only the
          // third is reported. Tags compare byte for byte, so de and DE differ.
          if (languages.insert(*tag).second) continue;
          std::string message = msg::Sprintf("term %q has more than one translation into %q", term, *tag);
          // The finding points at the repeated language value, not at the term.
          reporter.Report(Finding(message, language.Location()));
        }
      }
    }
  }
};

}  // namespace

std::unique_ptr<Rule> NewDuplicateTranslationLanguageRule() {
  return std::make_unique<DuplicateTranslationLanguageRule>();
}

}  // namespace rules
