#pragma once
// What the domain-story rules read from a story: its sentences with their
// sequence numbers, the declared names of actors, groups and work objects, the
// two ends of each edge and the group memberships an element claims. Everything
// is read from the tree as written, through total operations: a part that is
// absent or of another shape simply yields nothing.

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "ast/node.h"
#include "model/model.h"
#include "rules/helpers.h"

namespace rules {

// Names gathered within one check; they point into the model's YAML trees.
using nameSet = std::unordered_set<std::string_view>;

inline std::vector<model::DomainStoryView> storiesByName(const model::Model& model) {
  return sortedByName(model.Extensions.DomainStorytelling.Stories);
}

// The text of an item's `name`; none when the item is no mapping or its name is
// absent or not text. Items without a declared name are skipped by the rules.
inline std::optional<std::string_view> declaredName(const ast::Node& item) { return item.Field("name").Text(); }

// A sentence's `sequenceNumber` as an integer; 0 when it has no integer reading.
inline int64_t sequenceNumber(const ast::Node& sentence) { return sentence.Field("sequenceNumber").Int().value_or(0); }

// The actor, or the work object, an edge end names; none unless the end is a
// mapping whose key holds text.
inline std::optional<std::string_view> endActor(const ast::Node& end) { return end.Field("actor").Text(); }
inline std::optional<std::string_view> endWorkObject(const ast::Node& end) { return end.Field("workObject").Text(); }

// Calls visit(entryNode, entryText) for every text item of the element's
// `groups` list, in document order; other items are no membership entries.
template <class Visit>
void forEachMembership(const ast::Node& element, Visit visit) {
  for (const ast::Node& entry : element.Field("groups").Seq()) {
    if (std::optional<std::string_view> group = entry.Text()) visit(entry, *group);
  }
}

// Calls repeated(nameNode, name) for every item of `list` whose declared name an
// earlier item of the list already declared; the first occurrence is never one.
template <class Repeated>
void forEachRepeatedName(const ast::Node& list, Repeated repeated) {
  nameSet seen;
  for (const ast::Node& item : list.Seq()) {
    std::optional<std::string_view> name = declaredName(item);
    if (!name) continue;
    if (!seen.insert(*name).second) repeated(item.Field("name"), *name);
  }
}

}  // namespace rules
