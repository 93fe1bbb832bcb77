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
using bcPair = std::pair<std::string_view, std::string_view>;
using bcPairSet = std::set<bcPair>;
using bcNameSet = std::set<std::string_view>;

inline bcPair canonicalPair(std::string_view a, std::string_view b) { return a < b ? bcPair{a, b} : bcPair{b, a}; }

// The names of a set, sorted in byte order without repeats.
inline std::vector<std::string_view> sortedSet(const bcNameSet& names) { return {names.begin(), names.end()}; }

// The `boundedContext` text of an entry that is a mapping and has one (the empty
// text included); nothing for any other entry.
template <class Entry>
std::optional<std::string_view> boundedContextOf(const Entry& entry) {
  if (entry.Root().Kind() != ast::NodeKind::Mapping) return std::nullopt;
  return entry.BoundedContext().Text();
}

// The bounded contexts of the entries of a list of references of one kind.
template <class Reference>
void collectEntries(bcNameSet& names, const ast::Node& list) {
  for (const Reference& entry : model::ViewsOf<Reference>(list)) {
    if (std::optional<std::string_view> name = boundedContextOf(entry)) names.insert(*name);
  }
}

using eventRefs = model::EventReferenceView;
using commandRefs = model::CommandReferenceView;

// The bounded contexts of a mapping's endpoints, in the fixed order of the role
// keys and then `participants`, repeats kept.
inline std::vector<std::string_view> contextMappingBCs(const model::ContextMappingView& mapping) {
  std::vector<std::string_view> names;
  for (std::string_view role : model::kMappingRoleKeys) {
    if (std::optional<std::string_view> name = boundedContextOf(mapping.Endpoint(role))) names.push_back(*name);
  }
  for (const auto& participant : mapping.ParticipantList()) {
    if (std::optional<std::string_view> name = boundedContextOf(participant)) names.push_back(*name);
  }
  return names;
}

inline std::vector<std::string_view> collectEventHandlerBCs(const model::EventHandlerView& handler) {
  bcNameSet names;
  collectEntries<eventRefs>(names, handler.Handles());
  return sortedSet(names);
}

inline std::vector<std::string_view> collectPolicyBCs(const model::PolicyView& policy) {
  bcNameSet names;
  collectEntries<eventRefs>(names, policy.Handles());
  collectEntries<commandRefs>(names, policy.Emits());
  return sortedSet(names);
}

// A reaction to a timer reaches no bounded context through its `when`, but the
// commands it emits still do.
inline std::vector<std::string_view> collectProcessManagerBCs(const model::ProcessManagerView& manager) {
  bcNameSet names;
  collectEntries<eventRefs>(names, manager.StartsWhen());
  for (const model::ReactionView& reaction : manager.ReactionList()) {
    if (!reaction.OnTimer()) {
      if (std::optional<std::string_view> name = boundedContextOf(reaction.EventTrigger())) names.insert(*name);
    }
    collectEntries<commandRefs>(names, reaction.Emits());
  }
  return sortedSet(names);
}

// A read model reaches its own bounded context (when its scope names one) and
// every bounded context it projects events of.
inline std::vector<std::string_view> collectReadModelBCs(const model::ReadModelView& readModel) {
  bcNameSet names;
  std::string_view own = readModel.ScopeParts().BoundedContext();
  if (!own.empty()) names.insert(own);
  collectEntries<eventRefs>(names, readModel.Projections());
  return sortedSet(names);
}

// Calls visit(kind word, view, sorted names) for every consumer, kind by kind
// (event handlers, policies, process managers, read models), each kind in name order.
template <class Visit>
void forEachConsumer(const model::Model& model, Visit visit) {
  for (const auto& handler : sortedByName(model.EventHandlers))
    visit("event-handler", handler, collectEventHandlerBCs(handler));
  for (const auto& policy : sortedByName(model.Policies)) visit("policy", policy, collectPolicyBCs(policy));
  for (const auto& manager : sortedByName(model.ProcessManagers))
    visit("process-manager", manager, collectProcessManagerBCs(manager));
  for (const auto& readModel : sortedByName(model.ReadModels))
    visit("read-model", readModel, collectReadModelBCs(readModel));
}

// Every pair of different names of a list, i < j.
template <class Visit>
void forEachDistinctPair(const std::vector<std::string_view>& names, Visit visit) {
  for (size_t i = 0; i < names.size(); ++i) {
    for (size_t j = i + 1; j < names.size(); ++j) {
      if (names[i] != names[j]) visit(canonicalPair(names[i], names[j]));
    }
  }
}

// The pairs some context mapping links.
inline bcPairSet mappedBCPairs(const model::Model& model) {
  bcPairSet pairs;
  for (const auto& [key, mapping] : model.ContextMappings)
    forEachDistinctPair(contextMappingBCs(mapping), [&](const bcPair& pair) { pairs.insert(pair); });
  return pairs;
}

// The pairs some consumer crosses.
inline bcPairSet traversedBCPairs(const model::Model& model) {
  bcPairSet pairs;
  forEachConsumer(model, [&](std::string_view, const auto&, const std::vector<std::string_view>& names) {
    forEachDistinctPair(names, [&](const bcPair& pair) { pairs.insert(pair); });
  });
  return pairs;
}

}  // namespace rules
