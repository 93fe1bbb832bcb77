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
#include "rules/helpers.h"

namespace rules {
namespace {

// One document that names a type of its bounded context's code module.
struct domainType {
  std::string_view kind;
  std::string_view boundedContext;
  ast::Node name;
};

// Namespace ("<domain>/<bounded context>") -> name -> the documents using it, in
// the order they were added. Both levels are ordered in byte order.
using namespaceIndex = std::map<std::string, std::map<std::string_view, std::vector<domainType>>, std::less<>>;

class ambiguousNameRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta meta{
        .ID = "dorv/structure/ambiguous-name",
        .Severity = diag::Severity::Error,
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
    return meta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    namespaceIndex index;
    model::ForEachCoreKind(model, [&](const model::KindRow& row, const auto& map) {
      if (row.TypeName) addAll(index, map, row.Kind);
    });

    for (auto& [ns, names] : index) {
      for (auto& [name, entries] : names) {
        if (entries.size() < 2) continue;
        std::stable_sort(entries.begin(), entries.end(), isBefore);
        const domainType& first = entries.front();
        for (auto entry = entries.begin() + 1; entry != entries.end(); ++entry) {
          std::string message = msg::Sprintf("%q names both %s and %s in bounded-context %q", name,
                                             withArticle(first.kind), withArticle(entry->kind), first.boundedContext);
          diag::Related firstDefinition{msg::Sprintf("%s %q defined here", first.kind, name), first.name.Location()};
          reporter.Report(finding(std::move(message), entry->name.Location(), {std::move(firstDefinition)}));
        }
      }
    }
  }

 private:
  template <class View>
  static void addAll(namespaceIndex& index, const model::KindMap<View>& views, std::string_view kind) {
    for (const auto& [key, view] : views) {
      std::optional<std::string_view> name = view.Name().Text();
      if (!name) continue;
      model::ScopeView scope = view.ScopeParts();
      std::string_view domain = scope.Domain();
      std::string_view boundedContext = scope.BoundedContext();
      std::string ns;
      ns.reserve(domain.size() + 1 + boundedContext.size());
      ns.append(domain).append("/").append(boundedContext);
      index[std::move(ns)][*name].push_back({kind, boundedContext, view.Name()});
    }
  }

  // Location order of two name nodes: file in byte order, then line, then column.
  static bool isBefore(const domainType& a, const domainType& b) {
    diag::Location left = a.name.Location();
    diag::Location right = b.name.Location();
    return std::tie(left.File, left.Line, left.Column) < std::tie(right.File, right.Line, right.Column);
  }

  // "an aggregate", "a dynamic-consistency-boundary", ...
  static std::string withArticle(std::string_view kind) {
    bool vowel = !kind.empty() && std::string_view("aeiou").find(kind.front()) != std::string_view::npos;
    return std::string(vowel ? "an " : "a ") + std::string(kind);
  }
};

}  // namespace

std::unique_ptr<Rule> newAmbiguousNameRule() { return std::make_unique<ambiguousNameRule>(); }

}  // namespace rules
