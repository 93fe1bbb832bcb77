#pragma once
// Typed views of the ubiquitous language: a bounded context's terms, their
// translations and rejected words, and the pairs of terms a context mapping
// lines up. Each key of these shapes is spelled here once.

#include <optional>
#include <string_view>
#include <vector>

#include "model/views.h"

namespace model {

// One item of an `avoid` list: a rejected word and, optionally, why.
class AvoidedTermView : public NestedView {
 public:
  using NestedView::NestedView;
  ast::Node Term() const { return Under("term"); }
  ast::Node Reason() const { return Under("reason"); }
};

// What a term and each of its translations say: the word, its definition and
// the words to avoid for it.
class WordingView : public NestedView {
 public:
  using NestedView::NestedView;
  ast::Node Term() const { return Under("term"); }
  ast::Node Definition() const { return Under("definition"); }
  ast::Node Avoid() const { return Under("avoid"); }
  std::vector<AvoidedTermView> AvoidList() const { return ViewsOf<AvoidedTermView>(Avoid()); }
};

// One item of a term's `translations`: the wording in another language.
class TranslationView : public WordingView {
 public:
  using WordingView::WordingView;
  ast::Node Language() const { return Under("language"); }
};

// One item of a bounded context's `ubiquitousLanguage`.
class TermView : public WordingView {
 public:
  using WordingView::WordingView;
  ast::Node Translations() const { return Under("translations"); }
  std::vector<TranslationView> TranslationList() const { return ViewsOf<TranslationView>(Translations()); }

  // The first translation whose `language` is exactly that text; nullopt when
  // none is.
  std::optional<TranslationView> TranslationInto(std::string_view language) const {
    for (const TranslationView& translation : TranslationList())
      if (TextOf(translation.Language()) == language) return translation;
    return std::nullopt;
  }
};

// The terms of a bounded context, in document order.
inline std::vector<TermView> TermsOf(const BoundedContextView& context) {
  return ViewsOf<TermView>(context.UbiquitousLanguage());
}

// One item of a context mapping's `terms`: the same concept's term on each
// side, each under its role key (kMappingRoleKeys).
class MappingTermView : public NestedView {
 public:
  using NestedView::NestedView;
  ast::Node Side(std::string_view roleKey) const { return Under(roleKey); }
};

}  // namespace model
