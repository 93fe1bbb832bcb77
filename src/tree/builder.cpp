#include "tree/builder.h"

#include <algorithm>
#include <type_traits>

#include "model/kinds.h"
#include "msg/format.h"
#include "tree/index.h"
#include "tree/summaries.h"
#include "tree/support.h"

namespace tree {

namespace {

// A node with the fields every element shares, its kind from the table of kinds;
// children and summary follow.
template <class View>
NodePtr newElementNode(const View& document) {
  auto node = std::make_shared<Node>();
  node->Kind = std::string(model::RowOf<View>().Kind);
  node->Name = std::string(model::NameText(document));
  node->Location = NameLocation(document);
  node->Document = document;
  return node;
}

// The domain and bounded context an element inside a bounded context names in its scope.
struct ContextScope {
  std::string_view domain;
  std::string_view boundedContext;
};
ContextScope contextScopeOf(const model::DocumentViewBase& document) {
  model::ScopeView scope = document.ScopeParts();
  return {scope.Domain(), scope.BoundedContext()};
}

// Builds the nodes of one child group. Every builder but the leaves' takes the
// model through the index it holds, so one walker serves them all.
class Builder {
 public:
  Builder(const model::Model& model, bool withDetails) : model_(model), index_(model), withDetails_(withDetails) {}

  NodePtr buildAllDomains() {
    auto root = std::make_shared<Node>();
    root->Kind = std::string(kModelKind);
    attachGroups(*root, model::TreeParent::Model, "", "");
    return root;
  }

 private:
  // Appends one child per member, in the group's order; returns how many.
  template <class View>
  size_t attach(Node& parent, const std::vector<View>& members) {
    for (const View& member : members) parent.Children.push_back(build(member));
    return members.size();
  }

  // Appends the groups of every kind the table places under this parent, in
  // the table's tree order; returns each group's count with its label.
  std::vector<CountPiece> attachGroups(Node& parent, model::TreeParent place, std::string_view domain,
                                       std::string_view boundedContext) {
    struct Group {
      const model::KindRow* row;
      std::vector<NodePtr> nodes;
    };
    std::vector<Group> groups;
    model::ForEachKind(model_, [&](const model::KindRow& row, const auto& views) {
      if (row.Tree.Parent != place) return;
      using View = typename std::decay_t<decltype(views)>::mapped_type;
      Group group{&row, {}};
      for (const model::DocumentViewBase& document : index_.Drawn(row, domain, boundedContext)) {
        group.nodes.push_back(build(View(document.Root())));
      }
      groups.push_back(std::move(group));
    });
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group& a, const Group& b) { return a.row->Tree.Order < b.row->Tree.Order; });
    std::vector<CountPiece> counts;
    for (Group& group : groups) {
      counts.push_back({group.nodes.size(), group.row->Tree.Stat});
      for (NodePtr& node : group.nodes) parent.Children.push_back(std::move(node));
    }
    return counts;
  }

  NodePtr build(const model::DomainView& view) {
    NodePtr node = newElementNode(view);
    summarizeDomain(*node, attachGroups(*node, model::TreeParent::Domain, model::NameText(view), ""));
    return node;
  }

  NodePtr build(const model::BoundedContextView& view) {
    NodePtr node = newElementNode(view);
    std::vector<CountPiece> counts =
        attachGroups(*node, model::TreeParent::BoundedContext, view.ScopeParts().Domain(), model::NameText(view));
    summarizeBoundedContext(*node, view, counts, withDetails_);
    return node;
  }

  NodePtr build(const model::AggregateView& view) {
    NodePtr node = newElementNode(view);
    auto [d, b] = contextScopeOf(view);
    std::string_view name = model::NameText(view);
    AggregateCounts counts;
    counts.commands = attach(*node, index_.CommandsOfAggregate(d, b, name));
    counts.events = attach(*node, index_.EventsOfAggregate(d, b, name));
    counts.features = attach(*node, index_.FeaturesOfAggregate(d, b, name));
    summarizeAggregate(*node, view, counts, withDetails_);
    return node;
  }

  NodePtr build(const model::DynamicConsistencyBoundaryView& view) {
    NodePtr node = newElementNode(view);
    auto [d, b] = contextScopeOf(view);
    std::string_view name = model::NameText(view);
    DCBCounts counts;
    counts.commands = attach(*node, index_.CommandsOfDCB(d, b, name));
    counts.features = attach(*node, index_.FeaturesOfDCB(d, b, name));
    summarizeDCB(*node, view, counts, withDetails_);
    return node;
  }

  NodePtr build(const model::ReadModelView& view) {
    NodePtr node = newElementNode(view);
    auto [d, b] = contextScopeOf(view);
    size_t features = attach(*node, index_.FeaturesOfReadModel(d, b, model::NameText(view)));
    summarizeReadModel(*node, view, features, withDetails_);
    return node;
  }

  NodePtr build(const model::ProcessManagerView& view) {
    NodePtr node = newElementNode(view);
    size_t features = attach(*node, index_.FeaturesOfProcessManager(view.ScopeParts().Domain(), model::NameText(view)));
    summarizeProcessManager(*node, view, features, withDetails_);
    return node;
  }

  NodePtr build(const model::EventView& view) {
    NodePtr node = newElementNode(view);
    summarizeEvent(*node, view, model_, withDetails_);
    return node;
  }

  NodePtr build(const model::SubdomainView& view) { return leaf(view, &summarizeSubdomain); }
  NodePtr build(const model::CommandView& view) { return leaf(view, &summarizeCommand); }
  NodePtr build(const model::QueryView& view) { return leaf(view, &summarizeQuery); }
  NodePtr build(const model::EntityView& view) { return leaf(view, &summarizeEntity); }
  NodePtr build(const model::ValueObjectView& view) { return leaf(view, &summarizeValueObject); }
  NodePtr build(const model::DomainServiceView& view) { return leaf(view, &summarizeDomainService); }
  NodePtr build(const model::ActorView& view) { return leaf(view, &summarizeActor); }
  NodePtr build(const model::EventHandlerView& view) { return leaf(view, &summarizeEventHandler); }
  NodePtr build(const model::FeatureView& view) { return leaf(view, &summarizeFeature); }
  NodePtr build(const model::DomainStoryView& view) { return leaf(view, &summarizeStory); }

  // The kinds whose summaries show no detail lines.
  NodePtr build(const model::PolicyView& view) { return leaf(view, &summarizePolicy); }
  NodePtr build(const model::ExternalSystemView& view) { return leaf(view, &summarizeExternalSystem); }
  NodePtr build(const model::ContextMappingView& view) { return leaf(view, &summarizeContextMapping); }

  // A node without children, summarised by `summarize`.
  template <class View>
  NodePtr leaf(const View& view, void (*summarize)(Node&, const View&, bool)) {
    NodePtr node = newElementNode(view);
    summarize(*node, view, withDetails_);
    return node;
  }
  template <class View>
  NodePtr leaf(const View& view, void (*summarize)(Node&, const View&)) {
    NodePtr node = newElementNode(view);
    summarize(*node, view);
    return node;
  }

  const model::Model& model_;
  ScopeIndex index_;
  bool withDetails_;
};

// The error of a segment that matched nothing, naming the path walked before it.
base::Error noElementError(const std::vector<std::string>& segments, size_t failed) {
  std::vector<std::string> before(segments.begin(), segments.begin() + static_cast<std::ptrdiff_t>(failed));
  std::string walked = Join(before, "/");
  if (walked.empty()) return msg::Errorf("no element %q under model root", segments[failed]);
  return msg::Errorf("no element %q under %q", segments[failed], walked);
}

}  // namespace

NodePtr Build(const model::Model& model, bool withDetails) { return Builder(model, withDetails).buildAllDomains(); }

base::Result<NodePtr> Narrow(const NodePtr& root, const std::vector<std::string>& segments) {
  if (segments.empty()) return root;
  std::vector<NodePtr> frontier = {root};
  for (size_t i = 0; i < segments.size(); ++i) {
    std::vector<NodePtr> next;
    for (const NodePtr& node : frontier) {
      for (const NodePtr& child : node->Children) {
        if (child->Name == segments[i]) next.push_back(child);
      }
    }
    if (next.empty()) return noElementError(segments, i);
    frontier = std::move(next);
  }
  if (frontier.size() == 1) return frontier.front();
  auto group = std::make_shared<Node>();
  group->Kind = std::string(kModelKind);
  group->Children = std::move(frontier);
  return group;
}

}  // namespace tree
