/*
 * Reports, as an error, each translation of a term into the language its bounded context is
 * written in. Bounded contexts are visited sorted by name. For each context that has language
 * text, every translation of every term is compared with that language, and each match is reported
 * at the translation's language node.
 */
#include <optional>
#include <string>
#include <string_view>

#include "model/language_views.h"
#include "msg/format.h"
#include "rules/catalog.h"
#include "rules/finding.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class TranslationIntoOwnLanguageRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/structure/translation-into-own-language",
        .Severity = diag::Severity::kError,
        .Extension = kCore,
        .Description =
            "The terms and definitions of a bounded context's ubiquitous language are written in the context's "
            "`language`, so the canonical term already is the word in that language. A translation into that same "
            "language would be a second, competing term for the concept and belongs under `avoid` instead. Every "
            "such translation is reported at its `language`. Languages are compared exactly as written; a bounded "
            "context that states no language is not checked.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    for (const model::BoundedContextView& context : sortedByName(model.BoundedContexts())) {
      std::optional<std::string_view> own = context.Language().Text();
      // A context with no language text is skipped entirely, so none of its translations are
      // checked.
      if (!own) continue;
      for (const model::TermView& entry : model::TermsOf(context)) {
        for (const model::TranslationView& translation : entry.TranslationList()) {
          ast::Node language = translation.Language();
          // Both sides are optional string_views and are compared as such. A translation without
          // language text never equals the present own language. The comparison is exact, so "en"
          // and "EN" differ and are not reported.
          if (language.Text() != own) continue;
          std::string message =
              msg::Sprintf("term %q is translated into %q, which is the language of bounded context %q",
                           model::TextOf(entry.Term()), *own, model::NameText(context));
          reporter.Report(Finding(message, language.Location()));
        }
      }
    }
  }
};

}  // namespace

std::unique_ptr<Rule> NewTranslationIntoOwnLanguageRule() { return std::make_unique<TranslationIntoOwnLanguageRule>(); }

}  // namespace rules
