#include "model/model.h"

#include <algorithm>

#include <re2/re2.h>

namespace model {

namespace {

template <class View>
std::optional<View> Find(const KindMap<View>& map, const std::string& key) {
  auto it = map.find(key);
  if (it == map.end()) return std::nullopt;
  return it->second;
}

// Calls visit(key, view) for every entry whose key starts with prefix, in key order.
// Every element of one scope shares the scope's key prefix, so this walks one
// scope, not the whole map.
template <class View, class Visit>
void ForEachWithPrefix(const KindMap<View>& map, std::string_view prefix, Visit visit) {
  for (auto it = map.lower_bound(prefix); it != map.end() && it->first.starts_with(prefix); ++it) {
    if (!visit(it->first, it->second)) return;
  }
}

std::string ScopePrefix(std::string_view domain, std::string_view boundedContext) {
  std::string prefix;
  prefix.reserve(domain.size() + boundedContext.size() + 2);
  prefix.append(domain).append("/").append(boundedContext).append("/");
  return prefix;
}

bool PublishesName(const CommandView& command, std::string_view name) {
  for (const ast::Node& item : command.Publishes().Seq())
    if (item.Text() == name) return true;
  return false;
}

}  // namespace

std::optional<DomainView> Model::LookupDomain(std::string_view name) const { return Find(Domains, std::string(name)); }
std::optional<BoundedContextView> Model::LookupBoundedContext(std::string_view domain, std::string_view name) const {
  return Find(BoundedContexts, BoundedContextKey(domain, name));
}
std::optional<AggregateView> Model::LookupAggregate(std::string_view domain, std::string_view boundedContext,
                                                    std::string_view name) const {
  return Find(Aggregates, AggregateKey(domain, boundedContext, name));
}
std::optional<DynamicConsistencyBoundaryView> Model::LookupDynamicConsistencyBoundary(std::string_view domain,
                                                                                      std::string_view boundedContext,
                                                                                      std::string_view name) const {
  return Find(DynamicConsistencyBoundaries, DynamicConsistencyBoundaryKey(domain, boundedContext, name));
}
std::optional<CommandView> Model::LookupCommand(std::string_view domain, std::string_view boundedContext,
                                                std::string_view unit, std::string_view name) const {
  return Find(Commands, CommandKey(domain, boundedContext, unit, name));
}
std::optional<EventView> Model::LookupEvent(std::string_view domain, std::string_view boundedContext,
                                            std::string_view aggregate, std::string_view name) const {
  return Find(Events, EventKey(domain, boundedContext, aggregate, name));
}
std::optional<EventView> Model::LookupEventReference(std::string_view domain,
                                                     const EventReferenceView& reference) const {
  std::optional<std::string_view> event = reference.Event().Text();
  std::optional<std::string_view> context = reference.BoundedContext().Text();
  if (!event || !context) return std::nullopt;
  return LookupEvent(domain, *context, TextOf(reference.Aggregate()), *event);
}

std::optional<ProcessManagerView> Model::LookupProcessManager(std::string_view domain, std::string_view name) const {
  return Find(ProcessManagers, ProcessManagerKey(domain, name));
}
std::optional<ReadModelView> Model::LookupReadModel(std::string_view domain, std::string_view boundedContext,
                                                    std::string_view name) const {
  return Find(ReadModels, ReadModelKey(domain, boundedContext, name));
}
std::optional<QueryView> Model::LookupQuery(std::string_view domain, std::string_view boundedContext,
                                            std::string_view name) const {
  return Find(Queries, QueryKey(domain, boundedContext, name));
}
std::optional<ActorView> Model::LookupActor(std::string_view domain, std::string_view boundedContext,
                                            std::string_view name) const {
  return Find(Actors, ActorKey(domain, boundedContext, name));
}
std::optional<ExternalSystemView> Model::LookupExternalSystem(std::string_view domain, std::string_view name) const {
  return Find(ExternalSystems, ExternalSystemKey(domain, name));
}

bool CommandMayPublish(const CommandView& command, const EventView& event) {
  ast::Node commandScope = command.Scope();
  ast::Node eventScope = event.Scope();
  if (ScopeText(commandScope, "domain") != ScopeText(eventScope, "domain")) return false;
  if (ScopeText(commandScope, "boundedContext") != ScopeText(eventScope, "boundedContext")) return false;
  std::string_view aggregate = ScopeText(commandScope, "aggregate");
  return aggregate.empty() || aggregate == ScopeText(eventScope, "aggregate");
}

std::vector<CommandView> Model::PublishersOf(const EventView& event) const {
  std::vector<CommandView> publishers;
  std::optional<std::string_view> name = event.Name().Text();
  if (!name) return publishers;
  ast::Node scope = event.Scope();
  // A publisher shares the event's domain and bounded context, so only that
  // scope's commands can qualify. The walk is in key order, which the stable
  // sort keeps among equal names.
  ForEachWithPrefix(Commands, ScopePrefix(ScopeText(scope, "domain"), ScopeText(scope, "boundedContext")),
                    [&](const std::string&, const CommandView& command) {
                      if (PublishesName(command, *name) && CommandMayPublish(command, event))
                        publishers.push_back(command);
                      return true;
                    });
  std::stable_sort(publishers.begin(), publishers.end(), [](const CommandView& a, const CommandView& b) {
    return a.Name().Text().value_or("") < b.Name().Text().value_or("");
  });
  return publishers;
}

std::optional<EventView> Model::PublishedEvent(const CommandView& command, std::string_view eventName) const {
  ast::Node scope = command.Scope();
  std::string prefix = ScopePrefix(ScopeText(scope, "domain"), ScopeText(scope, "boundedContext"));
  // An aggregate's command publishes only that aggregate's events: one key.
  std::string_view aggregate = ScopeText(scope, "aggregate");
  if (!aggregate.empty()) prefix.append(aggregate).append("/");
  std::optional<EventView> found;
  ForEachWithPrefix(Events, prefix, [&](const std::string&, const EventView& event) {
    if (event.Name().Text() == eventName && CommandMayPublish(command, event)) found = event;
    return !found;
  });
  return found;
}

std::optional<MappingRolePair> MappingRoles(std::string_view type) {
  static constexpr std::pair<std::string_view, MappingRolePair> kContextMappingRoles[] = {
      {"customer-supplier", {"customer", "supplier"}},       {"conformist", {"conformist", "upstream"}},
      {"anti-corruption-layer", {"downstream", "upstream"}}, {"open-host-service", {"host", "consumer"}},
      {"published-language", {"publisher", "consumer"}},
  };
  for (const auto& [name, roles] : kContextMappingRoles)
    if (name == type) return roles;
  return std::nullopt;
}

bool IsLanguageTag(std::string_view text) {
  static const RE2 kLanguageTag{std::string(kLanguageTagPattern)};
  return RE2::FullMatch(text, kLanguageTag);
}

}  // namespace model
