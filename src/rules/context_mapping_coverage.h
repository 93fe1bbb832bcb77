#pragma once
// What the context-mapping coverage rules compare: the bounded contexts each
// consumer (event handler, policy, process manager, read model) reaches, and the
// pairs of bounded contexts the context mappings link. Both work on bare
// bounded-context names: the domain takes no part, and neither does a mapping's
// direction or an endpoint that is an external system.

#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "ast/node.h"
#include "model/model.h"
#include "rules/helpers.h"

namespace rules {

// Two different bounded-context names, the smaller first in byte order, so that a
// pair and its reverse are one pair.
using BcPair = std::pair<std::string_view, std::string_view>;
using BcPairSet = std::set<BcPair>;
using BcNameSet = std::set<std::string_view>;

inline BcPair CanonicalPair(std::string_view a, std::string_view b) { return a < b ? BcPair{a, b} : BcPair{b, a}; }

// The names of a set, sorted in byte order without repeats.
inline std::vector<std::string_view> SortedSet(const BcNameSet& names) { return {names.begin(), names.end()}; }

// The `boundedContext` text of an entry that is a mapping and has one (the empty
// text included); nothing for any other entry.
template <class Entry>
std::optional<std::string_view> BoundedContextOf(const Entry& entry) {
  if (entry.Root().Kind() != ast::NodeKind::kMapping) return std::nullopt;
  return entry.BoundedContext().Text();
}

// The bounded contexts of the entries of a list of references of one kind.
template <class Reference>
void CollectEntries(BcNameSet& names, const ast::Node& list) {
  for (const Reference& entry : model::ViewsOf<Reference>(list)) {
    if (std::optional<std::string_view> name = BoundedContextOf(entry)) names.insert(*name);
  }
}

using EventRefs = model::EventReferenceView;
using CommandRefs = model::CommandReferenceView;

// The bounded contexts of a mapping's endpoints, in the fixed order of the role
// keys and then `participants`, repeats kept.
inline std::vector<std::string_view> ContextMappingBCs(const model::ContextMappingView& mapping) {
  std::vector<std::string_view> names;
  for (std::string_view role : model::kMappingRoleKeys) {
    if (std::optional<std::string_view> name = BoundedContextOf(mapping.Endpoint(role))) names.push_back(*name);
  }
  for (const auto& participant : mapping.ParticipantList()) {
    if (std::optional<std::string_view> name = BoundedContextOf(participant)) names.push_back(*name);
  }
  return names;
}

inline std::vector<std::string_view> CollectEventHandlerBCs(const model::EventHandlerView& handler) {
  BcNameSet names;
  CollectEntries<EventRefs>(names, handler.Handles());
  return SortedSet(names);
}

inline std::vector<std::string_view> CollectPolicyBCs(const model::PolicyView& policy) {
  BcNameSet names;
  CollectEntries<EventRefs>(names, policy.Handles());
  CollectEntries<CommandRefs>(names, policy.Emits());
  return SortedSet(names);
}

// A reaction to a timer reaches no bounded context through its `when`, but the
// commands it emits still do.
inline std::vector<std::string_view> CollectProcessManagerBCs(const model::ProcessManagerView& manager) {
  BcNameSet names;
  CollectEntries<EventRefs>(names, manager.StartsWhen());
  for (const model::ReactionView& reaction : manager.ReactionList()) {
    if (!reaction.OnTimer()) {
      if (std::optional<std::string_view> name = BoundedContextOf(reaction.EventTrigger())) names.insert(*name);
    }
    CollectEntries<CommandRefs>(names, reaction.Emits());
  }
  return SortedSet(names);
}

// A read model reaches its own bounded context (when its scope names one) and
// every bounded context it projects events of.
inline std::vector<std::string_view> CollectReadModelBCs(const model::ReadModelView& readModel) {
  BcNameSet names;
  std::string_view own = readModel.ScopeParts().BoundedContext();
  if (!own.empty()) names.insert(own);
  CollectEntries<EventRefs>(names, readModel.Projections());
  return SortedSet(names);
}

// Calls visit(kind word, view, sorted names) for every consumer, kind by kind
// (event handlers, policies, process managers, read models), each kind in name order.
template <class Visit>
void ForEachConsumer(const model::Model& model, Visit visit) {
  for (const auto& handler : sortedByName(model.EventHandlers()))
    visit("event-handler", handler, CollectEventHandlerBCs(handler));
  for (const auto& policy : sortedByName(model.Policies())) visit("policy", policy, CollectPolicyBCs(policy));
  for (const auto& manager : sortedByName(model.ProcessManagers()))
    visit("process-manager", manager, CollectProcessManagerBCs(manager));
  for (const auto& readModel : sortedByName(model.ReadModels()))
    visit("read-model", readModel, CollectReadModelBCs(readModel));
}

// Every pair of different names of a list, i < j.
template <class Visit>
void ForEachDistinctPair(const std::vector<std::string_view>& names, Visit visit) {
  for (size_t i = 0; i < names.size(); ++i) {
    for (size_t j = i + 1; j < names.size(); ++j) {
      if (names[i] != names[j]) visit(CanonicalPair(names[i], names[j]));
    }
  }
}

// The pairs some context mapping links.
inline BcPairSet MappedBcPairs(const model::Model& model) {
  BcPairSet pairs;
  for (const auto& [key, mapping] : model.ContextMappings())
    ForEachDistinctPair(ContextMappingBCs(mapping), [&](const BcPair& pair) { pairs.insert(pair); });
  return pairs;
}

// The pairs some consumer crosses.
inline BcPairSet TraversedBcPairs(const model::Model& model) {
  BcPairSet pairs;
  ForEachConsumer(model, [&](std::string_view, const auto&, const std::vector<std::string_view>& names) {
    ForEachDistinctPair(names, [&](const BcPair& pair) { pairs.insert(pair); });
  });
  return pairs;
}

}  // namespace rules
