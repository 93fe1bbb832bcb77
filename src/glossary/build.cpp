#include <algorithm>
#include <optional>

#include "glossary/glossary.h"
#include "model/keys.h"
#include "msg/format.h"

namespace glossary {

namespace {

// The text of the first value of `key` when it is an untagged or string-tagged
// scalar; empty for anything else.
std::string_view textOf(const ast::Node& node, std::string_view key) {
  return node.Field(key).Text().value_or(std::string_view());
}

std::string_view nameOf(const model::BoundedContextView& boundedContext) {
  return textOf(boundedContext.Root(), "name");
}

bool domainExists(const model::Model& model, std::string_view name) { return model.LookupDomain(name).has_value(); }

// The bounded contexts whose scope names the domain, by name. The scope text is
// compared rather than the key's prefix, since a scope text may hold a "/".
std::vector<model::BoundedContextView> boundedContextsInDomain(const model::Model& model, std::string_view domain) {
  std::vector<model::BoundedContextView> contexts;
  for (const auto& [key, boundedContext] : model.BoundedContexts) {
    if (model::ScopeText(boundedContext.Scope(), "domain") == domain) contexts.push_back(boundedContext);
  }
  // Contexts of equal names (only across domains) keep the model's order, that of their keys.
  model::SortByName(contexts);
  return contexts;
}

// This command's own reading of a model path: a domain, then one of its bounded
// contexts; nothing below a bounded context has a language of its own.
base::Result<std::vector<model::BoundedContextView>> selectBoundedContexts(const model::Model& model,
                                                                           const std::vector<std::string>& segments) {
  if (segments.empty()) {
    std::vector<model::BoundedContextView> all;
    all.reserve(model.BoundedContexts.size());
    for (const auto& [key, boundedContext] : model.BoundedContexts) all.push_back(boundedContext);
    model::SortByName(all);
    return all;
  }
  const std::string& domain = segments[0];
  if (!domainExists(model, domain)) return msg::Errorf("no element %q under model root", domain);

  std::vector<model::BoundedContextView> inDomain = boundedContextsInDomain(model, domain);
  if (segments.size() == 1) return inDomain;

  auto found = std::find_if(inDomain.begin(), inDomain.end(),
                            [&](const auto& boundedContext) { return nameOf(boundedContext) == segments[1]; });
  if (found == inDomain.end()) return msg::Errorf("no element %q under %q", segments[1], domain);
  if (segments.size() > 2) return msg::Errorf("no element %q under %q", segments[2], domain + "/" + segments[1]);
  return std::vector<model::BoundedContextView>{*found};
}

// The first translation of the entry into exactly that language.
std::optional<ast::Node> findTranslation(const ast::Node& entry, std::string_view language) {
  for (const ast::Node& translation : entry.Field("translations").Seq()) {
    if (textOf(translation, "language") == language) return translation;
  }
  return std::nullopt;
}

std::vector<Avoid> collectAvoid(const ast::Node& entry) {
  std::vector<Avoid> avoid;
  for (const ast::Node& item : entry.Field("avoid").Seq()) {
    std::string_view term = TrimSpace(textOf(item, "term"));
    if (term.empty()) continue;
    avoid.push_back(Avoid{.Term = std::string(term), .Reason = std::string(TrimSpace(textOf(item, "reason")))});
  }
  return avoid;
}

// The usable terms of one context, in byte order. A found translation stands in
// for the whole item: it is kept or dropped on its own term and definition.
std::vector<Term> collectTerms(const model::BoundedContextView& boundedContext, std::string_view language) {
  std::string_view ownLanguage = textOf(boundedContext.Root(), "language");
  bool translate = !language.empty() && language != ownLanguage;

  std::vector<Term> terms;
  for (const ast::Node& item : boundedContext.UbiquitousLanguage().Seq()) {
    ast::Node entry = item;
    std::string missingTranslation;
    if (translate) {
      if (std::optional<ast::Node> translation = findTranslation(item, language)) {
        entry = *translation;
      } else {
        missingTranslation = std::string(language);
      }
    }
    std::string_view term = TrimSpace(textOf(entry, "term"));
    std::string_view definition = TrimSpace(textOf(entry, "definition"));
    if (term.empty() || definition.empty()) continue;
    terms.push_back(Term{.Term = std::string(term),
                         .Definition = std::string(definition),
                         .Avoid = collectAvoid(entry),
                         .MissingTranslation = std::move(missingTranslation)});
  }
  std::stable_sort(terms.begin(), terms.end(), [](const Term& a, const Term& b) { return a.Term < b.Term; });
  return terms;
}

}  // namespace

base::Result<Glossary> Build(const model::Model& model, const std::vector<std::string>& segments,
                             std::string_view language) {
  base::Result<std::vector<model::BoundedContextView>> selected = selectBoundedContexts(model, segments);
  if (!selected.ok()) return selected.error();

  Glossary glossary;
  for (const model::BoundedContextView& boundedContext : *selected) {
    std::vector<Term> terms = collectTerms(boundedContext, language);
    if (terms.empty()) continue;
    glossary.Sections.push_back(
        Section{.BoundedContext = std::string(nameOf(boundedContext)), .Terms = std::move(terms)});
  }
  return glossary;
}

}  // namespace glossary
