#pragma once
// The one table of document kinds: the `kind` text, how its composite key is
// built, the map of the Model it fills, the labels the tree and the pages use,
// where the resolver checks its scope, and the few facts other packages ask of
// a kind. Adding a kind is one row here plus its view; the resolver's dispatch
// and scope checks, the composite keys, the display tree's groups under the
// root, a domain and a bounded context, the page labels and folders and the
// ambiguous-name rule iterate the table. Only the members a unit draws under
// itself (an aggregate's commands, events and features, and the like) are
// written out in src/tree/builder.cpp.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "model/model.h"

namespace model {

// The element the display tree draws a kind's documents under.
enum class TreeParent {
  kModel,           // the root
  kDomain,          // the domain of the scope (for a context mapping, of each endpoint)
  kBoundedContext,  // the bounded context of the scope (an event only when it has no aggregate)
  kUnit,            // the aggregate, boundary, read model or process manager of the scope, which draws them itself
};

// A kind's place in the display tree.
struct TreePlace {
  TreeParent Parent;
  // A parent draws its kinds' groups in increasing Order.
  int Order;
  // The label of the group's count in the parent's statistics ("bc"); empty when not counted.
  std::string_view Stat;
};

// Where the resolver checks a kind's scope. The reference checks run in a fixed
// order that checks scopes at two places, the core kinds' before every other
// check and the domain stories' after all of them, so one pass over the table
// cannot place them: each row names its place, and each place takes its kinds
// in table order.
enum class ScopeCheck {
  kNoScope,  // the kind has no scope (a domain, a context mapping)
  kFirst,    // before every other reference check
  kLast,     // after every other reference check
  kByRules,  // not by the resolver: the rules check what a feature's scope names
};

struct KindRow {
  std::string_view Kind;
  KeyShape Shape;
  std::string_view Singular;  // "Bounded Context"
  std::string_view Plural;    // "Bounded Contexts"
  TreePlace Tree;
  // The documentation gives the kind a folder of its own for its members' pages.
  bool Folder = false;
  // Shares one name space with the other such kinds of its bounded context.
  bool TypeName = false;
  // No default: a row that leaves it out draws the missing-initializer warning.
  ScopeCheck ScopeChecked;
};

// A core kind's row with the Model map its documents go to.
template <class View>
struct CoreKind {
  KindRow Row;
  KindMap<View> ModelMaps::*Map;
};

// The eighteen core kinds, in the order of the model's maps.
inline constexpr auto kCoreKinds = std::make_tuple(
    CoreKind<DomainView>{.Row = {.Kind = "domain",
                                 .Shape = KeyShape::kNameOnly,
                                 .Singular = "Domain",
                                 .Plural = "Domains",
                                 .Tree = {.Parent = TreeParent::kModel, .Order = 0, .Stat = ""},
                                 .Folder = true,
                                 .ScopeChecked = ScopeCheck::kNoScope},
                         .Map = &ModelMaps::Domains},
    CoreKind<SubdomainView>{.Row = {.Kind = "subdomain",
                                    .Shape = KeyShape::kDomain,
                                    .Singular = "Subdomain",
                                    .Plural = "Subdomains",
                                    .Tree = {.Parent = TreeParent::kDomain, .Order = 1, .Stat = "sub"},
                                    .ScopeChecked = ScopeCheck::kFirst},
                            .Map = &ModelMaps::Subdomains},
    CoreKind<BoundedContextView>{.Row = {.Kind = "bounded-context",
                                         .Shape = KeyShape::kDomain,
                                         .Singular = "Bounded Context",
                                         .Plural = "Bounded Contexts",
                                         .Tree = {.Parent = TreeParent::kDomain, .Order = 2, .Stat = "bc"},
                                         .Folder = true,
                                         .ScopeChecked = ScopeCheck::kFirst},
                                 .Map = &ModelMaps::BoundedContexts},
    CoreKind<ContextMappingView>{.Row = {.Kind = "context-mapping",
                                         .Shape = KeyShape::kNameOnly,
                                         .Singular = "Context Mapping",
                                         .Plural = "Context Mappings",
                                         .Tree = {.Parent = TreeParent::kDomain, .Order = 7, .Stat = "cm"},
                                         .ScopeChecked = ScopeCheck::kNoScope},
                                 .Map = &ModelMaps::ContextMappings},
    CoreKind<AggregateView>{.Row = {.Kind = "aggregate",
                                    .Shape = KeyShape::kDomainContext,
                                    .Singular = "Aggregate",
                                    .Plural = "Aggregates",
                                    .Tree = {.Parent = TreeParent::kBoundedContext, .Order = 9, .Stat = "agg"},
                                    .Folder = true,
                                    .TypeName = true,
                                    .ScopeChecked = ScopeCheck::kFirst},
                            .Map = &ModelMaps::Aggregates},
    CoreKind<DynamicConsistencyBoundaryView>{
        .Row = {.Kind = "dynamic-consistency-boundary",
                .Shape = KeyShape::kDomainContext,
                .Singular = "Dynamic Consistency Boundary",
                .Plural = "Dynamic Consistency Boundaries",
                .Tree = {.Parent = TreeParent::kBoundedContext, .Order = 10, .Stat = "dcb"},
                .Folder = true,
                .TypeName = true,
                .ScopeChecked = ScopeCheck::kFirst},
        .Map = &ModelMaps::DynamicConsistencyBoundaries},
    CoreKind<CommandView>{.Row = {.Kind = "command",
                                  .Shape = KeyShape::kCommand,
                                  .Singular = "Command",
                                  .Plural = "Commands",
                                  .Tree = {.Parent = TreeParent::kUnit, .Order = 11, .Stat = "cmd"},
                                  .ScopeChecked = ScopeCheck::kFirst},
                          .Map = &ModelMaps::Commands},
    CoreKind<EventView>{.Row = {.Kind = "event",
                                .Shape = KeyShape::kEvent,
                                .Singular = "Event",
                                .Plural = "Events",
                                .Tree = {.Parent = TreeParent::kBoundedContext, .Order = 12, .Stat = "evt"},
                                .ScopeChecked = ScopeCheck::kFirst},
                        .Map = &ModelMaps::Events},
    CoreKind<EventHandlerView>{.Row = {.Kind = "event-handler",
                                       .Shape = KeyShape::kDomain,
                                       .Singular = "Event Handler",
                                       .Plural = "Event Handlers",
                                       .Tree = {.Parent = TreeParent::kDomain, .Order = 4, .Stat = "eh"},
                                       .ScopeChecked = ScopeCheck::kFirst},
                               .Map = &ModelMaps::EventHandlers},
    CoreKind<PolicyView>{.Row = {.Kind = "policy",
                                 .Shape = KeyShape::kDomain,
                                 .Singular = "Policy",
                                 .Plural = "Policies",
                                 .Tree = {.Parent = TreeParent::kDomain, .Order = 5, .Stat = "pol"},
                                 .ScopeChecked = ScopeCheck::kFirst},
                         .Map = &ModelMaps::Policies},
    CoreKind<ProcessManagerView>{.Row = {.Kind = "process-manager",
                                         .Shape = KeyShape::kDomain,
                                         .Singular = "Process Manager",
                                         .Plural = "Process Managers",
                                         .Tree = {.Parent = TreeParent::kDomain, .Order = 3, .Stat = "pm"},
                                         .Folder = true,
                                         .ScopeChecked = ScopeCheck::kFirst},
                                 .Map = &ModelMaps::ProcessManagers},
    CoreKind<ReadModelView>{.Row = {.Kind = "read-model",
                                    .Shape = KeyShape::kDomainContext,
                                    .Singular = "Read Model",
                                    .Plural = "Read Models",
                                    .Tree = {.Parent = TreeParent::kBoundedContext, .Order = 13, .Stat = "rm"},
                                    .Folder = true,
                                    .ScopeChecked = ScopeCheck::kFirst},
                            .Map = &ModelMaps::ReadModels},
    CoreKind<QueryView>{.Row = {.Kind = "query",
                                .Shape = KeyShape::kDomainContext,
                                .Singular = "Query",
                                .Plural = "Queries",
                                .Tree = {.Parent = TreeParent::kBoundedContext, .Order = 14, .Stat = "qry"},
                                .ScopeChecked = ScopeCheck::kFirst},
                        .Map = &ModelMaps::Queries},
    CoreKind<EntityView>{.Row = {.Kind = "entity",
                                 .Shape = KeyShape::kDomainContext,
                                 .Singular = "Entity",
                                 .Plural = "Entities",
                                 .Tree = {.Parent = TreeParent::kBoundedContext, .Order = 15, .Stat = "ent"},
                                 .TypeName = true,
                                 .ScopeChecked = ScopeCheck::kFirst},
                         .Map = &ModelMaps::Entities},
    CoreKind<ValueObjectView>{.Row = {.Kind = "value-object",
                                      .Shape = KeyShape::kDomainContext,
                                      .Singular = "Value Object",
                                      .Plural = "Value Objects",
                                      .Tree = {.Parent = TreeParent::kBoundedContext, .Order = 16, .Stat = "vo"},
                                      .TypeName = true,
                                      .ScopeChecked = ScopeCheck::kFirst},
                              .Map = &ModelMaps::ValueObjects},
    CoreKind<DomainServiceView>{.Row = {.Kind = "domain-service",
                                        .Shape = KeyShape::kDomainContext,
                                        .Singular = "Domain Service",
                                        .Plural = "Domain Services",
                                        .Tree = {.Parent = TreeParent::kBoundedContext, .Order = 17, .Stat = "ds"},
                                        .TypeName = true,
                                        .ScopeChecked = ScopeCheck::kFirst},
                                .Map = &ModelMaps::DomainServices},
    CoreKind<ActorView>{.Row = {.Kind = "actor",
                                .Shape = KeyShape::kDomainContext,
                                .Singular = "Actor",
                                .Plural = "Actors",
                                .Tree = {.Parent = TreeParent::kBoundedContext, .Order = 18, .Stat = "act"},
                                .ScopeChecked = ScopeCheck::kFirst},
                        .Map = &ModelMaps::Actors},
    CoreKind<ExternalSystemView>{.Row = {.Kind = "external-system",
                                         .Shape = KeyShape::kDomain,
                                         .Singular = "External System",
                                         .Plural = "External Systems",
                                         .Tree = {.Parent = TreeParent::kDomain, .Order = 6, .Stat = "es"},
                                         .ScopeChecked = ScopeCheck::kFirst},
                                 .Map = &ModelMaps::ExternalSystems});

// The extension kinds, filed in the model's extension indexes.
inline constexpr KindRow kDomainStoryKind{.Kind = "domain-story",
                                          .Shape = KeyShape::kDomainStory,
                                          .Singular = "Domain Story",
                                          .Plural = "Domain Stories",
                                          .Tree = {.Parent = TreeParent::kDomain, .Order = 8, .Stat = "story"},
                                          .ScopeChecked = ScopeCheck::kLast};
inline constexpr KindRow kFeatureKind{.Kind = "feature",
                                      .Shape = KeyShape::kFeature,
                                      .Singular = "Feature",
                                      .Plural = "Features",
                                      .Tree = {.Parent = TreeParent::kUnit, .Order = 19, .Stat = "feat"},
                                      .ScopeChecked = ScopeCheck::kByRules};

// The maps of a model, or the maps being filled themselves.
inline const ModelMaps& MapsOf(const Model& model) { return model.Maps(); }
inline const ModelMaps& MapsOf(const ModelMaps& maps) { return maps; }
const ModelMaps& MapsOf(const ModelMaps&&) = delete;  // a temporary's maps would dangle
inline ModelMaps& MapsOf(ModelMaps& maps) { return maps; }

// Calls visit(row, map) for each core kind in table order, `map` being the
// kind's map of `model`, a Model or the ModelMaps being filled (const unless
// given mutable maps).
template <class M, class Visit>
void ForEachCoreKind(M& model, Visit&& visit) {
  auto& maps = MapsOf(model);
  std::apply([&](const auto&... kind) { (visit(kind.Row, maps.*(kind.Map)), ...); }, kCoreKinds);
}

// Calls visit(row, map) for every kind: the core kinds in table order, then the
// extension kinds with their maps of the extension indexes.
template <class M, class Visit>
void ForEachKind(M& model, Visit&& visit) {
  ForEachCoreKind(model, visit);
  auto& maps = MapsOf(model);
  visit(kDomainStoryKind, maps.Extensions.DomainStorytelling.Stories);
  visit(kFeatureKind, maps.Extensions.GivenWhenThen.Features);
}

// The row of the kind whose documents View reads.
template <class View>
constexpr const KindRow& RowOf() {
  if constexpr (std::is_same_v<View, DomainStoryView>) {
    return kDomainStoryKind;
  } else if constexpr (std::is_same_v<View, FeatureView>) {
    return kFeatureKind;
  } else {
    return std::get<CoreKind<View>>(kCoreKinds).Row;
  }
}

// The map of `model`, a Model or its ModelMaps, that a core kind's documents
// are filed in.
template <class View, class M>
const KindMap<View>& MapOf(const M& model) {
  return MapsOf(model).*(std::get<CoreKind<View>>(kCoreKinds).Map);
}

// The document of a core kind filed under the key its parts join to (exact
// match only); the parts must be as many as the kind's key joins. model: a
// Model or its ModelMaps.
template <class View, class M, class... Parts>
std::optional<View> LookupByKey(const M& model, const Parts&... parts) {
  static_assert(sizeof...(Parts) == KeyPartCount(RowOf<View>().Shape));
  std::string key;
  JoinKey(key, std::initializer_list<std::string_view>{parts...});
  const KindMap<View>& map = MapOf<View>(model);
  auto it = map.find(key);
  if (it == map.end()) return std::nullopt;
  return it->second;
}

// Every row: the core kinds in table order, then the extension kinds.
inline constexpr auto kKindRows = std::apply(
    [](const auto&... kind) {
      return std::array<KindRow, sizeof...(kind) + 2>{kind.Row..., kDomainStoryKind, kFeatureKind};
    },
    kCoreKinds);

// The row of a kind text; nullptr for a text that is no kind.
constexpr const KindRow* FindKind(std::string_view kind) {
  for (const KindRow& row : kKindRows)
    if (row.Kind == kind) return &row;
  return nullptr;
}

// The row of a core kind text; nullptr for any other text.
constexpr const KindRow* FindCoreKind(std::string_view kind) {
  const KindRow* row = FindKind(kind);
  return row && row->Shape != KeyShape::kFeature && row->Shape != KeyShape::kDomainStory ? row : nullptr;
}

}  // namespace model
