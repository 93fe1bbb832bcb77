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
inline std::optional<std::string_view> boundedContextOf(const ast::Node& entry) {
  if (entry.Kind() != ast::KindMapping) return std::nullopt;
  return entry.Field("boundedContext").Text();
}

inline void collectEntries(bcNameSet& names, const ast::Node& list) {
  for (const ast::Node& entry : list.Seq()) {
    if (std::optional<std::string_view> name = boundedContextOf(entry)) names.insert(*name);
  }
}

// The bounded contexts of a mapping's endpoints, in the fixed order of the role
// keys and then `participants`, repeats kept.
inline std::vector<std::string_view> contextMappingBCs(const ast::Node& mapping) {
  std::vector<std::string_view> names;
  for (std::string_view role : model::kMappingRoleKeys) {
    if (std::optional<std::string_view> name = boundedContextOf(mapping.Field(role))) names.push_back(*name);
  }
  for (const ast::Node& participant : mapping.Field("participants").Seq()) {
    if (std::optional<std::string_view> name = boundedContextOf(participant)) names.push_back(*name);
  }
  return names;
}

inline std::vector<std::string_view> collectEventHandlerBCs(const ast::Node& handler) {
  bcNameSet names;
  collectEntries(names, handler.Field("handles"));
  return sortedSet(names);
}

inline std::vector<std::string_view> collectPolicyBCs(const ast::Node& policy) {
  bcNameSet names;
  collectEntries(names, policy.Field("handles"));
  collectEntries(names, policy.Field("emits"));
  return sortedSet(names);
}

// A reaction to a timer reaches no bounded context through its `when`, but the
// commands it emits still do.
inline std::vector<std::string_view> collectProcessManagerBCs(const ast::Node& manager) {
  bcNameSet names;
  collectEntries(names, manager.Field("startsWhen"));
  for (const ast::Node& reaction : manager.Field("reactions").Seq()) {
    ast::Node when = reaction.Field("when");
    if (!when.HasField("timer")) {
      if (std::optional<std::string_view> name = boundedContextOf(when)) names.insert(*name);
    }
    collectEntries(names, reaction.Field("emits"));
  }
  return sortedSet(names);
}

// A read model reaches its own bounded context (when its scope names one) and
// every bounded context it projects events of.
inline std::vector<std::string_view> collectReadModelBCs(const ast::Node& readModel) {
  bcNameSet names;
  std::string_view own = scopeField(readModel.Field("scope"), "boundedContext");
  if (!own.empty()) names.insert(own);
  collectEntries(names, readModel.Field("projections"));
  return sortedSet(names);
}

// Calls visit(kind word, view, sorted names) for every consumer, kind by kind
// (event handlers, policies, process managers, read models), each kind in name order.
template <class Visit>
void forEachConsumer(const model::Model& model, Visit visit) {
  for (const auto& handler : sortedByName(model.EventHandlers))
    visit("event-handler", handler, collectEventHandlerBCs(handler.Root()));
  for (const auto& policy : sortedByName(model.Policies)) visit("policy", policy, collectPolicyBCs(policy.Root()));
  for (const auto& manager : sortedByName(model.ProcessManagers))
    visit("process-manager", manager, collectProcessManagerBCs(manager.Root()));
  for (const auto& readModel : sortedByName(model.ReadModels))
    visit("read-model", readModel, collectReadModelBCs(readModel.Root()));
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
    forEachDistinctPair(contextMappingBCs(mapping.Root()), [&](const bcPair& pair) { pairs.insert(pair); });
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
