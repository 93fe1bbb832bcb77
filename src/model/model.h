#pragma once
// The resolved model: one map per document kind from composite key to view, plus
// the two extension indexes, and the publishing index over them. The resolver
// fills the maps (ModelMaps) and hands them to a Model, which builds the
// publishing index as it is made and from then on gives const access only: what
// many rule tasks read at once cannot change under them, and the index is
// always that of the maps.
//
// The maps are ordered by composite key in byte order, so every walk over them
// visits the elements in one fixed order and two runs over one model agree.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/keys.h"
#include "model/kind_map.h"
#include "model/publishing.h"
#include "model/views.h"

namespace model {

struct DomainStorytellingIndex {
  KindMap<DomainStoryView> Stories;  // keyed domain/name
};

struct GivenWhenThenIndex {
  KindMap<FeatureView> Features;  // keyed by FeatureKey
};

struct Extensions {
  DomainStorytellingIndex DomainStorytelling;
  GivenWhenThenIndex GivenWhenThen;
};

// The maps of a model, filled by the resolver (and by tests) and then handed to
// a Model, which keeps them unchanged.
struct ModelMaps {
  KindMap<DomainView> Domains;
  KindMap<SubdomainView> Subdomains;
  KindMap<BoundedContextView> BoundedContexts;
  KindMap<ContextMappingView> ContextMappings;
  KindMap<AggregateView> Aggregates;
  KindMap<DynamicConsistencyBoundaryView> DynamicConsistencyBoundaries;
  KindMap<CommandView> Commands;
  KindMap<EventView> Events;
  KindMap<EventHandlerView> EventHandlers;
  KindMap<PolicyView> Policies;
  KindMap<ProcessManagerView> ProcessManagers;
  KindMap<ReadModelView> ReadModels;
  KindMap<QueryView> Queries;
  KindMap<EntityView> Entities;
  KindMap<ValueObjectView> ValueObjects;
  KindMap<DomainServiceView> DomainServices;
  KindMap<ActorView> Actors;
  KindMap<ExternalSystemView> ExternalSystems;
  model::Extensions Extensions;
};

// A model: its maps and the publishing index built from them, both fixed from
// construction on and read through const access only. The views in both point
// into the parsed trees, which must outlive the model; nothing points into the
// maps, so a move keeps every answer.
class Model {
 public:
  // Every map empty: every lookup finds nothing, no event has a publisher.
  Model() = default;
  // Takes the maps and indexes who may publish what.
  explicit Model(ModelMaps maps) : Model(std::move(maps), nullptr, 1) {}
  // The same, running alongside(maps) over the final maps while the index is
  // built, the two on up to `threads` threads (one after the other on one):
  // work that reads the maps and needs no index, such as the resolver's
  // reference checks, hides the build.
  Model(ModelMaps maps, const std::function<void(const ModelMaps&)>& alongside, size_t threads);

  Model(Model&&) noexcept = default;
  Model& operator=(Model&&) noexcept = default;
  // Moved, never copied: nothing needs a second model, and a copy of every map
  // and of the index is what a copy by mistake would cost.
  Model(const Model&) = delete;
  Model& operator=(const Model&) = delete;

  const ModelMaps& Maps() const { return maps_; }
  const KindMap<DomainView>& Domains() const { return maps_.Domains; }
  const KindMap<SubdomainView>& Subdomains() const { return maps_.Subdomains; }
  const KindMap<BoundedContextView>& BoundedContexts() const { return maps_.BoundedContexts; }
  const KindMap<ContextMappingView>& ContextMappings() const { return maps_.ContextMappings; }
  const KindMap<AggregateView>& Aggregates() const { return maps_.Aggregates; }
  const KindMap<DynamicConsistencyBoundaryView>& DynamicConsistencyBoundaries() const {
    return maps_.DynamicConsistencyBoundaries;
  }
  const KindMap<CommandView>& Commands() const { return maps_.Commands; }
  const KindMap<EventView>& Events() const { return maps_.Events; }
  const KindMap<EventHandlerView>& EventHandlers() const { return maps_.EventHandlers; }
  const KindMap<PolicyView>& Policies() const { return maps_.Policies; }
  const KindMap<ProcessManagerView>& ProcessManagers() const { return maps_.ProcessManagers; }
  const KindMap<ReadModelView>& ReadModels() const { return maps_.ReadModels; }
  const KindMap<QueryView>& Queries() const { return maps_.Queries; }
  const KindMap<EntityView>& Entities() const { return maps_.Entities; }
  const KindMap<ValueObjectView>& ValueObjects() const { return maps_.ValueObjects; }
  const KindMap<DomainServiceView>& DomainServices() const { return maps_.DomainServices; }
  const KindMap<ActorView>& Actors() const { return maps_.Actors; }
  const KindMap<ExternalSystemView>& ExternalSystems() const { return maps_.ExternalSystems; }
  const model::Extensions& Extensions() const { return maps_.Extensions; }

  // Exact composite-key lookups; nullopt when absent.
  std::optional<DomainView> LookupDomain(std::string_view name) const;
  std::optional<BoundedContextView> LookupBoundedContext(std::string_view domain, std::string_view name) const;
  std::optional<AggregateView> LookupAggregate(std::string_view domain, std::string_view boundedContext,
                                               std::string_view name) const;
  std::optional<DynamicConsistencyBoundaryView> LookupDynamicConsistencyBoundary(std::string_view domain,
                                                                                 std::string_view boundedContext,
                                                                                 std::string_view name) const;
  // unit: the command's aggregate or dynamic consistency boundary; callers that do
  // not know which try both.
  std::optional<CommandView> LookupCommand(std::string_view domain, std::string_view boundedContext,
                                           std::string_view unit, std::string_view name) const;
  // aggregate empty for a free-standing event.
  std::optional<EventView> LookupEvent(std::string_view domain, std::string_view boundedContext,
                                       std::string_view aggregate, std::string_view name) const;
  // The event a reference names exactly, in the consumer's domain; nullopt when
  // the reference's bounded context or event is no text (the empty text is text).
  std::optional<EventView> LookupEventReference(std::string_view domain, const EventReferenceView& reference) const;
  std::optional<ProcessManagerView> LookupProcessManager(std::string_view domain, std::string_view name) const;
  std::optional<ReadModelView> LookupReadModel(std::string_view domain, std::string_view boundedContext,
                                               std::string_view name) const;
  std::optional<QueryView> LookupQuery(std::string_view domain, std::string_view boundedContext,
                                       std::string_view name) const;
  std::optional<ActorView> LookupActor(std::string_view domain, std::string_view boundedContext,
                                       std::string_view name) const;
  std::optional<ExternalSystemView> LookupExternalSystem(std::string_view domain, std::string_view name) const;

  // The commands that list the event under `publishes` and may publish it
  // (CommandMayPublish), each once, sorted by name text in byte order and, among
  // equal names, by composite key. Empty when the event's name is not text.
  std::vector<CommandView> PublishersOf(const EventView& event) const { return publishing_.PublishersOf(event); }

  // Whether PublishersOf the event would give any command.
  bool HasPublisher(const EventView& event) const { return publishing_.HasPublisher(event); }

  // An event named eventName that the command may publish; when several may (only
  // for a command without aggregate), the one with the smallest composite key.
  std::optional<EventView> PublishedEvent(const CommandView& command, std::string_view eventName) const {
    return publishing_.PublishedEvent(command, eventName);
  }

  // The features and the domain stories as SortedByName orders them. Many rules
  // walk them in that order, so it is taken once, with the index.
  const std::vector<FeatureView>& FeaturesByName() const { return featuresByName_; }
  const std::vector<DomainStoryView>& StoriesByName() const { return storiesByName_; }

 private:
  ModelMaps maps_;
  // Built from maps_.Commands and maps_.Events, which no one changes after.
  PublishingIndex publishing_;
  std::vector<FeatureView> featuresByName_;
  std::vector<DomainStoryView> storiesByName_;
};

// The defaulted moves above are noexcept because every member's are: a model
// moves without allocating (its maps and tables hand over their nodes and
// slots), and it is never copied.
static_assert(std::is_nothrow_move_constructible_v<ModelMaps> && std::is_nothrow_move_assignable_v<ModelMaps> &&
                  std::is_nothrow_move_constructible_v<PublishingIndex> &&
                  std::is_nothrow_move_assignable_v<PublishingIndex>,
              "a model's members move without throwing, so its noexcept moves are true");
static_assert(std::is_nothrow_move_constructible_v<Model> && std::is_nothrow_move_assignable_v<Model> &&
                  !std::is_copy_constructible_v<Model> && !std::is_copy_assignable_v<Model>,
              "a model moves without allocating and is not copied");

// The event a reference names exactly, in the consumer's domain, as
// lookupEvent(domain, boundedContext, aggregate, name) finds it; nullopt when the
// reference's bounded context or event is no text (the empty text is text). The
// model's lookup and the resolver's index share it.
template <class LookupEvent>
std::optional<EventView> LookupEventReferenceBy(std::string_view domain, const EventReferenceView& reference,
                                                const LookupEvent& lookupEvent) {
  std::optional<std::string_view> event = reference.Event().Text();
  std::optional<std::string_view> context = reference.BoundedContext().Text();
  if (!event || !context) return std::nullopt;
  return lookupEvent(domain, *context, TextOf(reference.Aggregate()), *event);
}

// Views ordered by name text in byte order; equal names (possible only in a model
// with errors) keep their given order.
template <class View>
void SortByName(std::vector<View>& views) {
  std::vector<std::pair<std::string_view, size_t>> order;
  order.reserve(views.size());
  for (size_t i = 0; i < views.size(); ++i) order.emplace_back(NameText(views[i]), i);
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<View> sorted;
  sorted.reserve(views.size());
  for (const auto& entry : order) sorted.push_back(views[entry.second]);
  views = std::move(sorted);
}

// Every view of a kind map ordered by name text in byte order. Equal names keep
// the map's order (by composite key), so a walk is the same on every run.
template <class View>
std::vector<View> SortedByName(const KindMap<View>& views) {
  std::vector<View> all;
  all.reserve(views.size());
  for (const auto& entry : views) all.push_back(entry.second);
  SortByName(all);
  return all;
}

// The empty model: every map empty, so every lookup finds nothing and no event
// has a publisher.
inline Model NewModel() { return Model{}; }

// A command may publish an event of its own domain and bounded context (empty
// equals empty) and, when the command is scoped to an aggregate, of that aggregate.
bool CommandMayPublish(const CommandView& command, const EventView& event);

// The two participant keys of a directional context-mapping type.
struct MappingRolePair {
  std::string_view First;
  std::string_view Second;
  friend bool operator==(const MappingRolePair&, const MappingRolePair&) = default;
};

// The keys a context mapping names its endpoints under, whatever its type, in
// the order they are read.
inline constexpr std::string_view kMappingRoleKeys[] = {"customer",   "supplier", "conformist", "upstream",
                                                        "downstream", "host",     "consumer",   "publisher"};

// The roles of "customer-supplier", "conformist", "anti-corruption-layer",
// "open-host-service" and "published-language"; nullopt for the symmetric types
// and every other text.
std::optional<MappingRolePair> MappingRoles(std::string_view type);

// The language-tag pattern, the same as the schema's `languageTag`.
inline constexpr std::string_view kLanguageTagPattern = "^[a-z]{2,3}(-[A-Za-z0-9]{2,8})*$";

// The whole text matches kLanguageTagPattern.
bool IsLanguageTag(std::string_view text);

}  // namespace model
