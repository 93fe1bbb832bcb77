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
  size_t Count;
  std::string_view Label;
};
struct AggregateCounts {
  size_t Commands = 0, Events = 0, Features = 0;
};
struct DCBCounts {
  size_t Commands = 0, Features = 0;
};

// The label of a kind's count in its parent's statistics, from the table of kinds.
template <class View>
constexpr std::string_view StatOf() {
  return model::RowOf<View>().Tree.Stat;
}

// "invariant %q: %s" for each item of an `invariants` list.
void AppendInvariantLines(Node& node, const ast::Node& invariants);

// Structural kinds: all counts in one statistic, in the order given.
void SummarizeDomain(Node& node, const std::vector<CountPiece>& counts);
void SummarizeSubdomain(Node& node, const model::SubdomainView& view, bool withDetails);
void SummarizeBoundedContext(Node& node, const model::BoundedContextView& view, const std::vector<CountPiece>& counts,
                             bool withDetails);
void SummarizeAggregate(Node& node, const model::AggregateView& view, const AggregateCounts& counts, bool withDetails);
void SummarizeDcb(Node& node, const model::DynamicConsistencyBoundaryView& view, const DCBCounts& counts,
                  bool withDetails);

// Members, reactions and extension kinds: one statistic per fact.
void SummarizeCommand(Node& node, const model::CommandView& view, bool withDetails);
void SummarizeEvent(Node& node, const model::EventView& view, const model::Model& model, bool withDetails);
void SummarizeReadModel(Node& node, const model::ReadModelView& view, size_t features, bool withDetails);
void SummarizeQuery(Node& node, const model::QueryView& view, bool withDetails);
void SummarizeEntity(Node& node, const model::EntityView& view, bool withDetails);
void SummarizeValueObject(Node& node, const model::ValueObjectView& view, bool withDetails);
void SummarizeDomainService(Node& node, const model::DomainServiceView& view, bool withDetails);
void SummarizeActor(Node& node, const model::ActorView& view, bool withDetails);
void SummarizeProcessManager(Node& node, const model::ProcessManagerView& view, size_t features, bool withDetails);
void SummarizeEventHandler(Node& node, const model::EventHandlerView& view, bool withDetails);
void SummarizePolicy(Node& node, const model::PolicyView& view);
void SummarizeExternalSystem(Node& node, const model::ExternalSystemView& view);
void SummarizeContextMapping(Node& node, const model::ContextMappingView& view);
void SummarizeFeature(Node& node, const model::FeatureView& view, bool withDetails);
void SummarizeStory(Node& node, const model::DomainStoryView& view, bool withDetails);

}  // namespace tree
