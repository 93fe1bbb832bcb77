#pragma once
// The one table of document kinds: the `kind` text, how its composite key is
// built, the map of the Model it fills, the labels the tree and the pages use,
// and the few facts other packages ask of a kind. Adding a kind is one row here
// plus its view; the resolver's dispatch, the page labels and folders and the
// ambiguous-name rule iterate the table.

#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <utility>

#include "model/model.h"

namespace model {

// How a kind builds its key from the scope: which scope parts precede the name.
enum class KeyShape { NameOnly, Domain, DomainContext, Event, Command, Feature, DomainStory };

struct KindRow {
  std::string_view Kind;
  KeyShape Shape;
  std::string_view Singular;  // "Bounded Context"
  std::string_view Plural;    // "Bounded Contexts"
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
    CoreKind<DomainView>{{"domain", KeyShape::NameOnly, "Domain", "Domains", true}, &Model::Domains},
    CoreKind<SubdomainView>{{"subdomain", KeyShape::Domain, "Subdomain", "Subdomains"}, &Model::Subdomains},
    CoreKind<BoundedContextView>{{"bounded-context", KeyShape::Domain, "Bounded Context", "Bounded Contexts", true},
                                 &Model::BoundedContexts},
    CoreKind<ContextMappingView>{{"context-mapping", KeyShape::NameOnly, "Context Mapping", "Context Mappings"},
                                 &Model::ContextMappings},
    CoreKind<AggregateView>{{"aggregate", KeyShape::DomainContext, "Aggregate", "Aggregates", true, true},
                            &Model::Aggregates},
    CoreKind<DynamicConsistencyBoundaryView>{
        {"dynamic-consistency-boundary", KeyShape::DomainContext, "Dynamic Consistency Boundary",
         "Dynamic Consistency Boundaries", true, true},
        &Model::DynamicConsistencyBoundaries},
    CoreKind<CommandView>{{"command", KeyShape::Command, "Command", "Commands"}, &Model::Commands},
    CoreKind<EventView>{{"event", KeyShape::Event, "Event", "Events"}, &Model::Events},
    CoreKind<EventHandlerView>{{"event-handler", KeyShape::Domain, "Event Handler", "Event Handlers"},
                               &Model::EventHandlers},
    CoreKind<PolicyView>{{"policy", KeyShape::Domain, "Policy", "Policies"}, &Model::Policies},
    CoreKind<ProcessManagerView>{{"process-manager", KeyShape::Domain, "Process Manager", "Process Managers", true},
                                 &Model::ProcessManagers},
    CoreKind<ReadModelView>{{"read-model", KeyShape::DomainContext, "Read Model", "Read Models", true},
                            &Model::ReadModels},
    CoreKind<QueryView>{{"query", KeyShape::DomainContext, "Query", "Queries"}, &Model::Queries},
    CoreKind<EntityView>{{"entity", KeyShape::DomainContext, "Entity", "Entities", false, true}, &Model::Entities},
    CoreKind<ValueObjectView>{{"value-object", KeyShape::DomainContext, "Value Object", "Value Objects", false, true},
                              &Model::ValueObjects},
    CoreKind<DomainServiceView>{
        {"domain-service", KeyShape::DomainContext, "Domain Service", "Domain Services", false, true},
        &Model::DomainServices},
    CoreKind<ActorView>{{"actor", KeyShape::DomainContext, "Actor", "Actors"}, &Model::Actors},
    CoreKind<ExternalSystemView>{{"external-system", KeyShape::Domain, "External System", "External Systems"},
                                 &Model::ExternalSystems});

// The extension kinds, filed in the model's extension indexes.
inline constexpr KindRow kDomainStoryKind{"domain-story", KeyShape::DomainStory, "Domain Story", "Domain Stories"};
inline constexpr KindRow kFeatureKind{"feature", KeyShape::Feature, "Feature", "Features"};

// Calls visit(row, map) for each core kind in table order, `map` being the
// kind's map of `model` (const when the model is).
template <class M, class Visit>
void ForEachCoreKind(M& model, Visit&& visit) {
  std::apply([&](const auto&... kind) { (visit(kind.Row, model.*(kind.Map)), ...); }, kCoreKinds);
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
