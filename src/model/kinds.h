#pragma once
// The one table of document kinds: the `kind` text, how its composite key is
// built, the map of the Model it fills, the labels the tree and the pages use,
// and the few facts other packages ask of a kind. Adding a kind is one row here
// plus its view; the resolver's dispatch, the display tree's groups, the page
// labels and folders and the ambiguous-name rule iterate the table.

#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "model/model.h"

namespace model {

// How a kind builds its key from the scope: which scope parts precede the name.
enum class KeyShape { NameOnly, Domain, DomainContext, Event, Command, Feature, DomainStory };

// The element the display tree draws a kind's documents under.
enum class TreeParent {
  Model,           // the root
  Domain,          // the domain of the scope (for a context mapping, of each endpoint)
  BoundedContext,  // the bounded context of the scope (an event only when it has no aggregate)
  Unit,            // the aggregate, boundary, read model or process manager of the scope, which draws them itself
};

// A kind's place in the display tree.
struct TreePlace {
  TreeParent Parent;
  // A parent draws its kinds' groups in increasing Order.
  int Order;
  // The label of the group's count in the parent's statistics ("bc"); empty when not counted.
  std::string_view Stat;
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
};

// A core kind's row with the Model map its documents go to.
template <class View>
struct CoreKind {
  KindRow Row;
  KindMap<View> Model::*Map;
};

// The eighteen core kinds, in the order of the model's maps.
inline constexpr auto kCoreKinds = std::make_tuple(
    CoreKind<DomainView>{{"domain", KeyShape::NameOnly, "Domain", "Domains", {TreeParent::Model, 0, ""}, true},
                         &Model::Domains},
    CoreKind<SubdomainView>{{"subdomain", KeyShape::Domain, "Subdomain", "Subdomains", {TreeParent::Domain, 1, "sub"}},
                            &Model::Subdomains},
    CoreKind<BoundedContextView>{{"bounded-context",
                                  KeyShape::Domain,
                                  "Bounded Context",
                                  "Bounded Contexts",
                                  {TreeParent::Domain, 2, "bc"},
                                  true},
                                 &Model::BoundedContexts},
    CoreKind<ContextMappingView>{
        {"context-mapping", KeyShape::NameOnly, "Context Mapping", "Context Mappings", {TreeParent::Domain, 7, "cm"}},
        &Model::ContextMappings},
    CoreKind<AggregateView>{{"aggregate",
                             KeyShape::DomainContext,
                             "Aggregate",
                             "Aggregates",
                             {TreeParent::BoundedContext, 9, "agg"},
                             true,
                             true},
                            &Model::Aggregates},
    CoreKind<DynamicConsistencyBoundaryView>{{"dynamic-consistency-boundary",
                                              KeyShape::DomainContext,
                                              "Dynamic Consistency Boundary",
                                              "Dynamic Consistency Boundaries",
                                              {TreeParent::BoundedContext, 10, "dcb"},
                                              true,
                                              true},
                                             &Model::DynamicConsistencyBoundaries},
    CoreKind<CommandView>{{"command", KeyShape::Command, "Command", "Commands", {TreeParent::Unit, 11, "cmd"}},
                          &Model::Commands},
    CoreKind<EventView>{{"event", KeyShape::Event, "Event", "Events", {TreeParent::BoundedContext, 12, "evt"}},
                        &Model::Events},
    CoreKind<EventHandlerView>{
        {"event-handler", KeyShape::Domain, "Event Handler", "Event Handlers", {TreeParent::Domain, 4, "eh"}},
        &Model::EventHandlers},
    CoreKind<PolicyView>{{"policy", KeyShape::Domain, "Policy", "Policies", {TreeParent::Domain, 5, "pol"}},
                         &Model::Policies},
    CoreKind<ProcessManagerView>{{"process-manager",
                                  KeyShape::Domain,
                                  "Process Manager",
                                  "Process Managers",
                                  {TreeParent::Domain, 3, "pm"},
                                  true},
                                 &Model::ProcessManagers},
    CoreKind<ReadModelView>{{"read-model",
                             KeyShape::DomainContext,
                             "Read Model",
                             "Read Models",
                             {TreeParent::BoundedContext, 13, "rm"},
                             true},
                            &Model::ReadModels},
    CoreKind<QueryView>{{"query", KeyShape::DomainContext, "Query", "Queries", {TreeParent::BoundedContext, 14, "qry"}},
                        &Model::Queries},
    CoreKind<EntityView>{
        {"entity", KeyShape::DomainContext, "Entity", "Entities", {TreeParent::BoundedContext, 15, "ent"}, false, true},
        &Model::Entities},
    CoreKind<ValueObjectView>{{"value-object",
                               KeyShape::DomainContext,
                               "Value Object",
                               "Value Objects",
                               {TreeParent::BoundedContext, 16, "vo"},
                               false,
                               true},
                              &Model::ValueObjects},
    CoreKind<DomainServiceView>{{"domain-service",
                                 KeyShape::DomainContext,
                                 "Domain Service",
                                 "Domain Services",
                                 {TreeParent::BoundedContext, 17, "ds"},
                                 false,
                                 true},
                                &Model::DomainServices},
    CoreKind<ActorView>{{"actor", KeyShape::DomainContext, "Actor", "Actors", {TreeParent::BoundedContext, 18, "act"}},
                        &Model::Actors},
    CoreKind<ExternalSystemView>{
        {"external-system", KeyShape::Domain, "External System", "External Systems", {TreeParent::Domain, 6, "es"}},
        &Model::ExternalSystems});

// The extension kinds, filed in the model's extension indexes.
inline constexpr KindRow kDomainStoryKind{
    "domain-story", KeyShape::DomainStory, "Domain Story", "Domain Stories", {TreeParent::Domain, 8, "story"}};
inline constexpr KindRow kFeatureKind{
    "feature", KeyShape::Feature, "Feature", "Features", {TreeParent::Unit, 19, "feat"}};

// Calls visit(row, map) for each core kind in table order, `map` being the
// kind's map of `model` (const when the model is).
template <class M, class Visit>
void ForEachCoreKind(M& model, Visit&& visit) {
  std::apply([&](const auto&... kind) { (visit(kind.Row, model.*(kind.Map)), ...); }, kCoreKinds);
}

// Calls visit(row, map) for every kind: the core kinds in table order, then the
// extension kinds with their maps of the extension indexes.
template <class M, class Visit>
void ForEachKind(M& model, Visit&& visit) {
  ForEachCoreKind(model, visit);
  visit(kDomainStoryKind, model.Extensions.DomainStorytelling.Stories);
  visit(kFeatureKind, model.Extensions.GivenWhenThen.Features);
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
  return row && row->Shape != KeyShape::Feature && row->Shape != KeyShape::DomainStory ? row : nullptr;
}

}  // namespace model
