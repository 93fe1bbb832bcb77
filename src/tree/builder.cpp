#include "tree/builder.h"

#include <algorithm>
#include <iterator>
#include <type_traits>

#include "base/workers.h"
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
NodePtr NewElementNode(const View& document) {
  auto node = std::make_shared<Node>();
  node->Kind = std::string(model::RowOf<View>().Kind);
  node->Name = std::string(model::NameText(document));
  node->Location = NameLocation(document);
  node->Document = document;
  return node;
}

// The domain and bounded context an element inside a bounded context names in its scope.
struct ContextScope {
  std::string_view Domain;
  std::string_view BoundedContext;
};
ContextScope ContextScopeOf(const model::DocumentViewBase& document) {
  model::ScopeView scope = document.ScopeParts();
  return {scope.Domain(), scope.BoundedContext()};
}

// Builds the nodes of one child group. Every builder but the leaves' takes the
// model through the index it holds, so one walker serves them all. Building
// reads the model and the index only, so subtrees may be built on several
// threads at once.
class Builder {
 public:
  Builder(const model::Model& model, bool withDetails) : model_(model), index_(model), withDetails_(withDetails) {}

  // The domains' members (a bounded context with everything below it, a process
  // manager, ...) are independent subtrees: they are built as tasks on the
  // workers, then each domain takes its own, in order.
  NodePtr BuildAllDomains() const {
    auto root = std::make_shared<Node>();
    root->Kind = std::string(kModelKind);
    const std::vector<model::DocumentViewBase>& domains = index_.Drawn(model::RowOf<model::DomainView>(), "", "");
    std::vector<Groups> drawn;
    drawn.reserve(domains.size());
    std::vector<const Member*> members;
    for (const model::DocumentViewBase& domain : domains) {
      drawn.push_back(GroupsOf(model::TreeParent::kDomain, model::NameText(domain), ""));
      for (const Member& member : drawn.back().Members) members.push_back(&member);
    }
    std::vector<NodePtr> built(members.size());
    base::RunTasks(members.size(), [&](size_t i) { built[i] = members[i]->Make(*this, members[i]->Document); });
    auto next = std::make_move_iterator(built.begin());
    for (size_t i = 0; i < domains.size(); ++i) {
      NodePtr node = NewElementNode(model::DomainView(domains[i].Root()));
      auto end = next + static_cast<std::ptrdiff_t>(drawn[i].Members.size());
      node->Children.assign(next, end);
      SummarizeDomain(*node, drawn[i].Counts);
      root->Children.push_back(std::move(node));
      next = end;
    }
    return root;
  }

 private:
  // A child to build: its document and the builder of its kind.
  struct Member {
    model::DocumentViewBase Document;
    NodePtr (*Make)(const Builder&, const model::DocumentViewBase&);
  };
  // What a parent draws: the members of its groups, one group after the other in
  // the table's tree order, and each group's count with its label.
  struct Groups {
    std::vector<Member> Members;
    std::vector<CountPiece> Counts;
  };

  template <class View>
  static NodePtr Make(const Builder& builder, const model::DocumentViewBase& document) {
    return builder.Build(View(document.Root()));
  }

  // Appends one child per member, in the group's order; returns how many.
  template <class View>
  size_t Attach(Node& parent, const std::vector<View>& members) const {
    for (const View& member : members) parent.Children.push_back(Build(member));
    return members.size();
  }

  // The groups of every kind the table places under this parent.
  Groups GroupsOf(model::TreeParent place, std::string_view domain, std::string_view boundedContext) const {
    struct Group {
      const model::KindRow* Row;
      const std::vector<model::DocumentViewBase>* Documents;
      NodePtr (*Make)(const Builder&, const model::DocumentViewBase&);
    };
    std::vector<Group> groups;
    model::ForEachKind(model_, [&](const model::KindRow& row, const auto& views) {
      using View = typename std::decay_t<decltype(views)>::mapped_type;
      // The root's children, the domains, are no group: BuildAllDomains draws them.
      if constexpr (model::RowOf<View>().Tree.Parent != model::TreeParent::kModel) {
        if (row.Tree.Parent == place) groups.push_back({&row, &index_.Drawn(row, domain, boundedContext), &Make<View>});
      }
    });
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group& a, const Group& b) { return a.Row->Tree.Order < b.Row->Tree.Order; });
    Groups drawn;
    for (const Group& group : groups) {
      drawn.Counts.push_back({group.Documents->size(), group.Row->Tree.Stat});
      for (const model::DocumentViewBase& document : *group.Documents) drawn.Members.push_back({document, group.Make});
    }
    return drawn;
  }

  // Appends the groups' nodes, built on this thread; returns their counts.
  std::vector<CountPiece> AttachGroups(Node& parent, model::TreeParent place, std::string_view domain,
                                       std::string_view boundedContext) const {
    Groups drawn = GroupsOf(place, domain, boundedContext);
    for (const Member& member : drawn.Members) parent.Children.push_back(member.Make(*this, member.Document));
    return std::move(drawn.Counts);
  }

  NodePtr Build(const model::BoundedContextView& view) const {
    NodePtr node = NewElementNode(view);
    std::vector<CountPiece> counts =
        AttachGroups(*node, model::TreeParent::kBoundedContext, view.ScopeParts().Domain(), model::NameText(view));
    SummarizeBoundedContext(*node, view, counts, withDetails_);
    return node;
  }

  NodePtr Build(const model::AggregateView& view) const {
    NodePtr node = NewElementNode(view);
    auto [d, b] = ContextScopeOf(view);
    std::string_view name = model::NameText(view);
    AggregateCounts counts;
    counts.Commands = Attach(*node, index_.CommandsOfAggregate(d, b, name));
    counts.Events = Attach(*node, index_.EventsOfAggregate(d, b, name));
    counts.Features = Attach(*node, index_.FeaturesOfAggregate(d, b, name));
    SummarizeAggregate(*node, view, counts, withDetails_);
    return node;
  }

  NodePtr Build(const model::DynamicConsistencyBoundaryView& view) const {
    NodePtr node = NewElementNode(view);
    auto [d, b] = ContextScopeOf(view);
    std::string_view name = model::NameText(view);
    DCBCounts counts;
    counts.Commands = Attach(*node, index_.CommandsOfDCB(d, b, name));
    counts.Features = Attach(*node, index_.FeaturesOfDCB(d, b, name));
    SummarizeDcb(*node, view, counts, withDetails_);
    return node;
  }

  NodePtr Build(const model::ReadModelView& view) const {
    NodePtr node = NewElementNode(view);
    auto [d, b] = ContextScopeOf(view);
    size_t features = Attach(*node, index_.FeaturesOfReadModel(d, b, model::NameText(view)));
    SummarizeReadModel(*node, view, features, withDetails_);
    return node;
  }

  NodePtr Build(const model::ProcessManagerView& view) const {
    NodePtr node = NewElementNode(view);
    size_t features = Attach(*node, index_.FeaturesOfProcessManager(view.ScopeParts().Domain(), model::NameText(view)));
    SummarizeProcessManager(*node, view, features, withDetails_);
    return node;
  }

  NodePtr Build(const model::EventView& view) const {
    NodePtr node = NewElementNode(view);
    SummarizeEvent(*node, view, model_, withDetails_);
    return node;
  }

  NodePtr Build(const model::SubdomainView& view) const { return Leaf(view, &SummarizeSubdomain); }
  NodePtr Build(const model::CommandView& view) const { return Leaf(view, &SummarizeCommand); }
  NodePtr Build(const model::QueryView& view) const { return Leaf(view, &SummarizeQuery); }
  NodePtr Build(const model::EntityView& view) const { return Leaf(view, &SummarizeEntity); }
  NodePtr Build(const model::ValueObjectView& view) const { return Leaf(view, &SummarizeValueObject); }
  NodePtr Build(const model::DomainServiceView& view) const { return Leaf(view, &SummarizeDomainService); }
  NodePtr Build(const model::ActorView& view) const { return Leaf(view, &SummarizeActor); }
  NodePtr Build(const model::EventHandlerView& view) const { return Leaf(view, &SummarizeEventHandler); }
  NodePtr Build(const model::FeatureView& view) const { return Leaf(view, &SummarizeFeature); }
  NodePtr Build(const model::DomainStoryView& view) const { return Leaf(view, &SummarizeStory); }

  // The kinds whose summaries show no detail lines.
  NodePtr Build(const model::PolicyView& view) const { return Leaf(view, &SummarizePolicy); }
  NodePtr Build(const model::ExternalSystemView& view) const { return Leaf(view, &SummarizeExternalSystem); }
  NodePtr Build(const model::ContextMappingView& view) const { return Leaf(view, &SummarizeContextMapping); }

  // A node without children, summarised by `summarize`.
  template <class View>
  NodePtr Leaf(const View& view, void (*summarize)(Node&, const View&, bool)) const {
    NodePtr node = NewElementNode(view);
    summarize(*node, view, withDetails_);
    return node;
  }
  template <class View>
  NodePtr Leaf(const View& view, void (*summarize)(Node&, const View&)) const {
    NodePtr node = NewElementNode(view);
    summarize(*node, view);
    return node;
  }

  const model::Model& model_;
  ScopeIndex index_;
  bool withDetails_;
};

// The error of a segment that matched nothing, naming the path walked before it.
base::Error NoElementError(const std::vector<std::string>& segments, size_t failed) {
  std::vector<std::string> before(segments.begin(), segments.begin() + static_cast<std::ptrdiff_t>(failed));
  std::string walked = Join(before, "/");
  if (walked.empty()) return msg::Errorf("no element %q under model root", segments[failed]);
  return msg::Errorf("no element %q under %q", segments[failed], walked);
}

}  // namespace

NodePtr Build(const model::Model& model, bool withDetails) { return Builder(model, withDetails).BuildAllDomains(); }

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
    if (next.empty()) return NoElementError(segments, i);
    frontier = std::move(next);
  }
  if (frontier.size() == 1) return frontier.front();
  auto group = std::make_shared<Node>();
  group->Kind = std::string(kModelKind);
  group->Children = std::move(frontier);
  return group;
}

}  // namespace tree
