#include <algorithm>
#include <optional>

#include "glossary/glossary.h"
#include "model/language_views.h"
#include "msg/format.h"

namespace glossary {

namespace {

using model::TextOf;

bool DomainExists(const model::Model& model, std::string_view name) { return model.LookupDomain(name).has_value(); }

// The bounded contexts whose scope names the domain, by name. The scope text is
// compared rather than the key's prefix, since a scope text may hold a "/".
std::vector<model::BoundedContextView> BoundedContextsInDomain(const model::Model& model, std::string_view domain) {
  std::vector<model::BoundedContextView> contexts;
  for (const auto& [key, boundedContext] : model.BoundedContexts()) {
    if (boundedContext.ScopeParts().Domain() == domain) contexts.push_back(boundedContext);
  }
  // Contexts of equal names (only across domains) keep the model's order, that of their keys.
  model::SortByName(contexts);
  return contexts;
}

// This command's own reading of a model path: a domain, then one of its bounded
// contexts; nothing below a bounded context has a language of its own.
base::Result<std::vector<model::BoundedContextView>> SelectBoundedContexts(const model::Model& model,
                                                                           const std::vector<std::string>& segments) {
  if (segments.empty()) {
    std::vector<model::BoundedContextView> all;
    all.reserve(model.BoundedContexts().size());
    for (const auto& [key, boundedContext] : model.BoundedContexts()) all.push_back(boundedContext);
    model::SortByName(all);
    return all;
  }
  const std::string& domain = segments[0];
  if (!DomainExists(model, domain)) return msg::Errorf("no element %q under model root", domain);

  std::vector<model::BoundedContextView> inDomain = BoundedContextsInDomain(model, domain);
  if (segments.size() == 1) return inDomain;

  auto found = std::find_if(inDomain.begin(), inDomain.end(),
                            [&](const auto& boundedContext) { return model::NameText(boundedContext) == segments[1]; });
  if (found == inDomain.end()) return msg::Errorf("no element %q under %q", segments[1], domain);
  if (segments.size() > 2) return msg::Errorf("no element %q under %q", segments[2], domain + "/" + segments[1]);
  return std::vector<model::BoundedContextView>{*found};
}

std::vector<Avoid> CollectAvoid(const model::WordingView& entry) {
  std::vector<Avoid> avoid;
  for (const model::AvoidedTermView& item : entry.AvoidList()) {
    std::string_view term = TrimSpace(TextOf(item.Term()));
    if (term.empty()) continue;
    avoid.push_back(Avoid{.Term = std::string(term), .Reason = std::string(TrimSpace(TextOf(item.Reason())))});
  }
  return avoid;
}

// The usable terms of one context, in byte order. A found translation stands in
// for the whole item: it is kept or dropped on its own term and definition.
std::vector<Term> CollectTerms(const model::BoundedContextView& boundedContext, std::string_view language) {
  std::string_view ownLanguage = TextOf(boundedContext.Language());
  bool translate = !language.empty() && language != ownLanguage;

  std::vector<Term> terms;
  for (const model::TermView& item : model::TermsOf(boundedContext)) {
    model::WordingView entry = item;
    std::string missingTranslation;
    if (translate) {
      if (std::optional<model::TranslationView> translation = item.TranslationInto(language)) {
        entry = *translation;
      } else {
        missingTranslation = std::string(language);
      }
    }
    std::string_view term = TrimSpace(TextOf(entry.Term()));
    std::string_view definition = TrimSpace(TextOf(entry.Definition()));
    if (term.empty() || definition.empty()) continue;
    terms.push_back(Term{.Term = std::string(term),
                         .Definition = std::string(definition),
                         .Avoid = CollectAvoid(entry),
                         .MissingTranslation = std::move(missingTranslation)});
  }
  std::stable_sort(terms.begin(), terms.end(), [](const Term& a, const Term& b) { return a.Term < b.Term; });
  return terms;
}

}  // namespace

base::Result<Glossary> Build(const model::Model& model, const std::vector<std::string>& segments,
                             std::string_view language) {
  base::Result<std::vector<model::BoundedContextView>> selected = SelectBoundedContexts(model, segments);
  if (!selected.ok()) return selected.error();

  Glossary glossary;
  for (const model::BoundedContextView& boundedContext : *selected) {
    std::vector<Term> terms = CollectTerms(boundedContext, language);
    if (terms.empty()) continue;
    glossary.Sections.push_back(
        Section{.BoundedContext = std::string(model::NameText(boundedContext)), .Terms = std::move(terms)});
  }
  return glossary;
}

}  // namespace glossary
