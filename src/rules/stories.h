#pragma once
// What the domain-story rules read from a story, through the model's story
// views: its sentences with their sequence numbers, the declared names of
// actors, groups and work objects, and the group memberships an element claims.
// Everything is read from the tree as written, through total operations: a part
// that is absent or of another shape simply yields nothing.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <absl/container/flat_hash_set.h>

#include "ast/node.h"
#include "model/model.h"
#include "model/story_views.h"
#include "rules/helpers.h"

namespace rules {

// Names gathered within one check; they point into the model's YAML trees.
using NameSet = absl::flat_hash_set<std::string_view>;

// A sentence's `sequenceNumber` as an integer; 0 when it has no integer reading.
inline int64_t SequenceNumber(const model::SentenceView& sentence) {
  return sentence.SequenceNumber().Int().value_or(0);
}

// Calls visit(entryNode, entryText) for every text item of the element's
// `groups` list, in document order; other items are no membership entries.
template <class Member, class Visit>
void ForEachMembership(const Member& element, Visit visit) {
  for (const ast::Node& entry : element.Groups().Seq()) {
    if (std::optional<std::string_view> group = entry.Text()) visit(entry, *group);
  }
}

// Calls visit(element) for every element of the story that may claim group
// memberships, in document order: the actors, then each sentence's work objects
// followed by its edges. visit takes a StoryActorView, a WorkObjectView and an
// EdgeView.
template <class Visit>
void ForEachGroupMember(const model::DomainStoryView& story, Visit visit) {
  for (const model::StoryActorView& actor : model::StoryActorsOf(story)) visit(actor);
  for (const model::SentenceView& sentence : model::SentencesOf(story)) {
    for (const model::WorkObjectView& workObject : sentence.WorkObjectList()) visit(workObject);
    for (const model::EdgeView& edge : sentence.EdgeList()) visit(edge);
  }
}

// Calls repeated(nameNode, name) for every item whose declared name an earlier
// item already declared; the first occurrence is never one. Items without a
// name text are skipped.
template <class View, class Repeated>
void ForEachRepeatedName(const std::vector<View>& items, Repeated repeated) {
  NameSet seen;
  for (const View& item : items) {
    std::optional<std::string_view> name = item.Name().Text();
    if (!name) continue;
    if (!seen.insert(*name).second) repeated(item.Name(), *name);
  }
}

}  // namespace rules
