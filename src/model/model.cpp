#include "model/model.h"

#include <re2/re2.h>

namespace model {

namespace {

template <class View>
std::optional<View> Find(const KindMap<View>& map, const std::string& key) {
  auto it = map.find(key);
  if (it == map.end()) return std::nullopt;
  return it->second;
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
