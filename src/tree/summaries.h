#pragma once
// The summary of each kind: the tags, statistics and (with details) detail lines
// of a node whose common fields and children the builder has already set. The
// counts of child groups are the numbers of children the builder attached, so a
// statistic always agrees with what is drawn.

#include <cstddef>
#include <string_view>
#include <vector>

#include "model/kinds.h"
#include "model/model.h"
#include "model/views.h"
#include "tree/node.h"

namespace tree {

// The size of one child group and the label of its count ("bc").
struct CountPiece {
  size_t count;
  std::string_view label;
};
struct AggregateCounts {
  size_t commands = 0, events = 0, features = 0;
};
struct DCBCounts {
  size_t commands = 0, features = 0;
};

// The label of a kind's count in its parent's statistics, from the table of kinds.
template <class View>
constexpr std::string_view statOf() {
  return model::RowOf<View>().Tree.Stat;
}

// "invariant %q: %s" for each item of an `invariants` list.
void appendInvariantLines(Node& node, const ast::Node& invariants);

// Structural kinds: all counts in one statistic, in the order given.
void summarizeDomain(Node& node, const std::vector<CountPiece>& counts);
void summarizeSubdomain(Node& node, const model::SubdomainView& view, bool withDetails);
void summarizeBoundedContext(Node& node, const model::BoundedContextView& view, const std::vector<CountPiece>& counts,
                             bool withDetails);
void summarizeAggregate(Node& node, const model::AggregateView& view, const AggregateCounts& counts, bool withDetails);
void summarizeDCB(Node& node, const model::DynamicConsistencyBoundaryView& view, const DCBCounts& counts,
                  bool withDetails);

// Members, reactions and extension kinds: one statistic per fact.
void summarizeCommand(Node& node, const model::CommandView& view, bool withDetails);
void summarizeEvent(Node& node, const model::EventView& view, const model::Model& model, bool withDetails);
void summarizeReadModel(Node& node, const model::ReadModelView& view, size_t features, bool withDetails);
void summarizeQuery(Node& node, const model::QueryView& view, bool withDetails);
void summarizeEntity(Node& node, const model::EntityView& view, bool withDetails);
void summarizeValueObject(Node& node, const model::ValueObjectView& view, bool withDetails);
void summarizeDomainService(Node& node, const model::DomainServiceView& view, bool withDetails);
void summarizeActor(Node& node, const model::ActorView& view, bool withDetails);
void summarizeProcessManager(Node& node, const model::ProcessManagerView& view, size_t features, bool withDetails);
void summarizeEventHandler(Node& node, const model::EventHandlerView& view, bool withDetails);
void summarizePolicy(Node& node, const model::PolicyView& view);
void summarizeExternalSystem(Node& node, const model::ExternalSystemView& view);
void summarizeContextMapping(Node& node, const model::ContextMappingView& view);
void summarizeFeature(Node& node, const model::FeatureView& view, bool withDetails);
void summarizeStory(Node& node, const model::DomainStoryView& view, bool withDetails);

}  // namespace tree
