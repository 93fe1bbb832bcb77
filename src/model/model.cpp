/*
 * Implements the Model's construction and lookups, plus the free helpers for publishing,
 * context-mapping roles and language tags. The constructor first moves the maps into the model. It
 * then runs two jobs over them: task 0 builds the publishing index and the name-sorted feature and
 * story lists, and task 1, when given, runs the caller's alongside work. Each Lookup method passes
 * its parts to LookupByKey, which joins them into a composite key by the kind's key shape, so the
 * number of parts must match that shape.
 */
#include "model/model.h"

#include <re2/re2.h>

#include "base/workers.h"
#include "model/kinds.h"

namespace model {

Model::Model(ModelMaps maps, const std::function<void(const ModelMaps&)>& alongside, size_t threads)
    : maps_(std::move(maps)) {
  // Both tasks read the moved-in maps_ through this const reference, never the moved-from
  // parameter, so neither can change what the other reads.
  const ModelMaps& kept = maps_;
  // Without alongside there is only one task. With threads at 1, the two tasks run one after the
  // other on one thread.
  base::RunTasks(
      alongside ? 2 : 1,
      [&](size_t task) {
        if (task == 0) {
          // Only task 0 assigns members, so the tasks never write the same field even when they
          // run at once.
          publishing_ = PublishingIndex(kept.Commands, kept.Events);
          featuresByName_ = SortedByName(kept.Extensions.GivenWhenThen.Features);
          storiesByName_ = SortedByName(kept.Extensions.DomainStorytelling.Stories);
        } else {
          alongside(kept);
        }
      },
      threads);
}

std::optional<DomainView> Model::LookupDomain(std::string_view name) const {
  return LookupByKey<DomainView>(*this, name);
}
std::optional<BoundedContextView> Model::LookupBoundedContext(std::string_view domain, std::string_view name) const {
  return LookupByKey<BoundedContextView>(*this, domain, name);
}
std::optional<AggregateView> Model::LookupAggregate(std::string_view domain, std::string_view boundedContext,
                                                    std::string_view name) const {
  return LookupByKey<AggregateView>(*this, domain, boundedContext, name);
}
std::optional<DynamicConsistencyBoundaryView> Model::LookupDynamicConsistencyBoundary(std::string_view domain,
                                                                                      std::string_view boundedContext,
                                                                                      std::string_view name) const {
  return LookupByKey<DynamicConsistencyBoundaryView>(*this, domain, boundedContext, name);
}
std::optional<CommandView> Model::LookupCommand(std::string_view domain, std::string_view boundedContext,
                                                std::string_view unit, std::string_view name) const {
  return LookupByKey<CommandView>(*this, domain, boundedContext, unit, name);
}
std::optional<EventView> Model::LookupEvent(std::string_view domain, std::string_view boundedContext,
                                            std::string_view aggregate, std::string_view name) const {
  return LookupByKey<EventView>(*this, domain, boundedContext, aggregate, name);
}
std::optional<EventView> Model::LookupEventReference(std::string_view domain,
                                                     const EventReferenceView& reference) const {
  // The lambda passes the four parts straight to LookupEvent, leaving the shared helper to return
  // nullopt when the reference's bounded context or event is no text.
  return LookupEventReferenceBy(domain, reference, [&](auto... parts) { return LookupEvent(parts...); });
}
std::optional<ProcessManagerView> Model::LookupProcessManager(std::string_view domain, std::string_view name) const {
  return LookupByKey<ProcessManagerView>(*this, domain, name);
}
std::optional<ReadModelView> Model::LookupReadModel(std::string_view domain, std::string_view boundedContext,
                                                    std::string_view name) const {
  return LookupByKey<ReadModelView>(*this, domain, boundedContext, name);
}
std::optional<QueryView> Model::LookupQuery(std::string_view domain, std::string_view boundedContext,
                                            std::string_view name) const {
  return LookupByKey<QueryView>(*this, domain, boundedContext, name);
}
std::optional<ActorView> Model::LookupActor(std::string_view domain, std::string_view boundedContext,
                                            std::string_view name) const {
  return LookupByKey<ActorView>(*this, domain, boundedContext, name);
}
std::optional<ExternalSystemView> Model::LookupExternalSystem(std::string_view domain, std::string_view name) const {
  return LookupByKey<ExternalSystemView>(*this, domain, name);
}

bool CommandMayPublish(const CommandView& command, const EventView& event) {
  ast::Node commandScope = command.Scope();
  ast::Node eventScope = event.Scope();
  // Two absent domains read as equal texts, so they match here.
  if (ScopeText(commandScope, "domain") != ScopeText(eventScope, "domain")) return false;
  if (ScopeText(commandScope, "boundedContext") != ScopeText(eventScope, "boundedContext")) return false;
  // A command with no aggregate text may publish any event of its bounded context. For example, a
  // command scoped to "Order" accepts only events whose aggregate is "Order", while an unscoped
  // command also accepts free-standing events.
  std::string_view aggregate = ScopeText(commandScope, "aggregate");
  return aggregate.empty() || aggregate == ScopeText(eventScope, "aggregate");
}

std::optional<MappingRolePair> MappingRoles(std::string_view type) {
  // Each row maps a directional type to its two endpoint keys in reading order. A symmetric type
  // has no row here and falls through to nullopt.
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
  // The pattern is compiled once, on the first call; C++ makes the initialization of this static
  // thread-safe. FullMatch needs the whole text to match, so "en-GB" passes but "EN" fails.
  static const RE2 kLanguageTag{std::string(kLanguageTagPattern)};
  return RE2::FullMatch(text, kLanguageTag);
}

}  // namespace model
