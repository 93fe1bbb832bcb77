/*
 * Finds names shared by several type-producing documents of one bounded context. Check works in
 * two phases. First it fills a two-level index, namespace then name, from every core kind whose
 * row has a type name. Then it walks the index in byte order. Within each name it sorts the
 * entries by source location, keeps the earliest and reports every later entry with a related note
 * pointing back at the earliest. Documents whose name has no text never enter the index.
 */
#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "model/kinds.h"
#include "msg/format.h"
#include "rules/catalog.h"
#include "rules/finding.h"

namespace rules {
namespace {

// One document that names a type of its bounded context's code module.
struct DomainType {
  // Kind word of the document, used in the message after an article and in the related note.
  std::string_view Kind;
  // Bounded-context text from the scope. It is the same for every entry under one namespace key.
  std::string_view BoundedContext;
  // Kept for its location, which drives both the sort and the report position.
  ast::Node Name;
};

// Namespace ("<domain>/<bounded context>") -> name -> the documents using it, in
// the order they were added. Both levels are ordered in byte order.
using NamespaceIndex = std::map<std::string, std::map<std::string_view, std::vector<DomainType>>, std::less<>>;

class AmbiguousNameRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/structure/ambiguous-name",
        .Severity = diag::Severity::kError,
        .Extension = kCore,
        .Description =
            "Aggregates, dynamic consistency boundaries, entities, value objects and domain services of one "
            "bounded context become the types of one code module and share one namespace in the ubiquitous "
            "language, so no two of them may bear the same name: an aggregate `order` and an entity `order` in "
            "the same bounded context leave every reader, and every generated type, guessing which one is meant. "
            "The first definition, by file, line and column, stands; every later element with that name is "
            "reported at its name, with a note pointing at the first definition. The same name in different "
            "bounded contexts or domains is fine.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    NamespaceIndex index;
    model::ForEachCoreKind(model, [&](const model::KindRow& row, const auto& map) {
      // Only rows whose TypeName tests true contribute; every other kind is left out of the index.
      if (row.TypeName) AddAll(index, map, row.Kind);
    });

    for (auto& [ns, names] : index) {
      for (auto& [name, entries] : names) {
        // A name used by one document is no conflict.
        if (entries.size() < 2) continue;
        // stable_sort keeps insertion order among entries at the same location, so ties still give
        // a fixed first entry.
        std::stable_sort(entries.begin(), entries.end(), IsBefore);
        const DomainType& first = entries.front();
        // Every entry after the first is reported, so three uses of a name give two findings, both
        // pointing at the same first definition.
        for (auto entry = entries.begin() + 1; entry != entries.end(); ++entry) {
          // first.BoundedContext serves for every entry, because all entries under this namespace
          // key share the bounded context.
          std::string message = msg::Sprintf("%q names both %s and %s in bounded-context %q", name,
                                             WithArticle(first.Kind), WithArticle(entry->Kind), first.BoundedContext);
          diag::Related firstDefinition{msg::Sprintf("%s %q defined here", first.Kind, name), first.Name.Location()};
          reporter.Report(Finding(message, entry->Name.Location(), {std::move(firstDefinition)}));
        }
      }
    }
  }

 private:
  template <class View>
  static void AddAll(NamespaceIndex& index, const model::KindMap<View>& views, std::string_view kind) {
    for (const auto& [key, view] : views) {
      std::optional<std::string_view> name = view.Name().Text();
      // A document without name text can clash with nothing, so it is skipped.
      if (!name) continue;
      model::ScopeView scope = view.ScopeParts();
      std::string_view domain = scope.Domain();
      std::string_view boundedContext = scope.BoundedContext();
      std::string ns;
      // Example: domain "sales" and bounded context "billing" give "sales/billing", and reserve
      // sizes the string for exactly those parts. Because the domain is part of the key, one
      // bounded-context name in two domains never clashes.
      ns.reserve(domain.size() + 1 + boundedContext.size());
      ns.append(domain).append("/").append(boundedContext);
      // operator[] creates the namespace and name levels on first use, and entries are appended in
      // the order the documents are visited.
      index[std::move(ns)][*name].push_back({kind, boundedContext, view.Name()});
    }
  }

  // Location order of two name nodes: file in byte order, then line, then column.
  static bool IsBefore(const DomainType& a, const DomainType& b) {
    diag::Location left = a.Name.Location();
    diag::Location right = b.Name.Location();
    // std::tie compares lexicographically: file text first, then line, then column.
    return std::tie(left.File, left.Line, left.Column) < std::tie(right.File, right.Line, right.Column);
  }

  // "an aggregate", "a dynamic-consistency-boundary", ...
  static std::string WithArticle(std::string_view kind) {
    // Only the first character is checked, against lowercase vowels. "aggregate" gives "an
    // aggregate", "policy" gives "a policy", and an empty kind gives "a ".
    bool vowel = !kind.empty() && std::string_view("aeiou").find(kind.front()) != std::string_view::npos;
    return std::string(vowel ? "an " : "a ") + std::string(kind);
  }
};

}  // namespace

std::unique_ptr<Rule> NewAmbiguousNameRule() { return std::make_unique<AmbiguousNameRule>(); }

}  // namespace rules
