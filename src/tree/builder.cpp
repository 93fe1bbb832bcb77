#include "tree/builder.h"

#include "model/keys.h"
#include "msg/format.h"
#include "tree/index.h"
#include "tree/summaries.h"
#include "tree/support.h"

namespace tree {

namespace {

// A node with the fields every element shares; children and summary follow.
NodePtr newElementNode(std::string_view kind, const model::DocumentViewBase& document) {
  auto node = std::make_shared<Node>();
  node->Kind = std::string(kind);
  node->Name = std::string(TextOf(document.Name()));
  node->Location = NameLocation(document);
  node->Document = document;
  return node;
}

// The domain and bounded context an element inside a bounded context names in its scope.
struct ContextScope {
  std::string_view domain;
  std::string_view boundedContext;
};
ContextScope contextScopeOf(const ast::Node& scope) {
  return {model::ScopeText(scope, "domain"), model::ScopeText(scope, "boundedContext")};
}

// Builds the nodes of one child group. Every builder but the leaves' takes the
// model through the index it holds, so one walker serves them all.
class Builder {
 public:
  Builder(const model::Model& model, bool withDetails) : model_(model), index_(model), withDetails_(withDetails) {}

  NodePtr buildAllDomains() {
    auto root = std::make_shared<Node>();
    root->Kind = std::string(kModelKind);
    attach(*root, sortedByBareName(model_.Domains), &Builder::buildDomain);
    return root;
  }

 private:
  // Appends one child per member, in the group's order; returns how many.
  template <class View>
  size_t attach(Node& parent, const std::vector<View>& members, NodePtr (Builder::*build)(const View&)) {
    for (const View& member : members) parent.Children.push_back((this->*build)(member));
    return members.size();
  }

  NodePtr buildDomain(const model::DomainView& view) {
    NodePtr node = newElementNode("domain", view);
    std::string_view d = TextOf(view.Name());
    DomainCounts counts;
    counts.subdomains = attach(*node, index_.SubdomainsOf(d), &Builder::buildSubdomain);
    counts.boundedContexts = attach(*node, index_.BoundedContextsOf(d), &Builder::buildBoundedContext);
    counts.processManagers = attach(*node, index_.ProcessManagersOf(d), &Builder::buildProcessManager);
    counts.eventHandlers = attach(*node, index_.EventHandlersOf(d), &Builder::buildEventHandler);
    counts.policies = attach(*node, index_.PoliciesOf(d), &Builder::buildPolicy);
    counts.externalSystems = attach(*node, index_.ExternalSystemsOf(d), &Builder::buildExternalSystem);
    counts.contextMappings = attach(*node, index_.ContextMappingsOf(d), &Builder::buildContextMapping);
    counts.stories = attach(*node, index_.StoriesOf(d), &Builder::buildStory);
    summarizeDomain(*node, counts);
    return node;
  }

  NodePtr buildSubdomain(const model::SubdomainView& view) {
    NodePtr node = newElementNode("subdomain", view);
    summarizeSubdomain(*node, view, withDetails_);
    return node;
  }

  NodePtr buildBoundedContext(const model::BoundedContextView& view) {
    NodePtr node = newElementNode("bounded-context", view);
    std::string_view d = model::ScopeText(view.Scope(), "domain");
    std::string_view b = TextOf(view.Name());
    BoundedContextCounts counts;
    counts.aggregates = attach(*node, index_.AggregatesOf(d, b), &Builder::buildAggregate);
    counts.dcbs = attach(*node, index_.DCBsOf(d, b), &Builder::buildDCB);
    counts.freeStandingEvents = attach(*node, index_.FreeStandingEventsOf(d, b), &Builder::buildEvent);
    counts.readModels = attach(*node, index_.ReadModelsOf(d, b), &Builder::buildReadModel);
    counts.queries = attach(*node, index_.QueriesOf(d, b), &Builder::buildQuery);
    counts.entities = attach(*node, index_.EntitiesOf(d, b), &Builder::buildEntity);
    counts.valueObjects = attach(*node, index_.ValueObjectsOf(d, b), &Builder::buildValueObject);
    counts.domainServices = attach(*node, index_.DomainServicesOf(d, b), &Builder::buildDomainService);
    counts.actors = attach(*node, index_.ActorsOf(d, b), &Builder::buildActor);
    summarizeBoundedContext(*node, view, counts, withDetails_);
    return node;
  }

  NodePtr buildAggregate(const model::AggregateView& view) {
    NodePtr node = newElementNode("aggregate", view);
    auto [d, b] = contextScopeOf(view.Scope());
    std::string_view name = TextOf(view.Name());
    AggregateCounts counts;
    counts.commands = attach(*node, index_.CommandsOfAggregate(d, b, name), &Builder::buildCommand);
    counts.events = attach(*node, index_.EventsOfAggregate(d, b, name), &Builder::buildEvent);
    counts.features = attach(*node, index_.FeaturesOfAggregate(d, b, name), &Builder::buildFeature);
    summarizeAggregate(*node, view, counts, withDetails_);
    return node;
  }

  NodePtr buildDCB(const model::DynamicConsistencyBoundaryView& view) {
    NodePtr node = newElementNode("dynamic-consistency-boundary", view);
    auto [d, b] = contextScopeOf(view.Scope());
    std::string_view name = TextOf(view.Name());
    DCBCounts counts;
    counts.commands = attach(*node, index_.CommandsOfDCB(d, b, name), &Builder::buildCommand);
    counts.features = attach(*node, index_.FeaturesOfDCB(d, b, name), &Builder::buildFeature);
    summarizeDCB(*node, view, counts, withDetails_);
    return node;
  }

  NodePtr buildReadModel(const model::ReadModelView& view) {
    NodePtr node = newElementNode("read-model", view);
    auto [d, b] = contextScopeOf(view.Scope());
    size_t features = attach(*node, index_.FeaturesOfReadModel(d, b, TextOf(view.Name())), &Builder::buildFeature);
    summarizeReadModel(*node, view, features, withDetails_);
    return node;
  }

  NodePtr buildProcessManager(const model::ProcessManagerView& view) {
    NodePtr node = newElementNode("process-manager", view);
    std::string_view d = model::ScopeText(view.Scope(), "domain");
    size_t features = attach(*node, index_.FeaturesOfProcessManager(d, TextOf(view.Name())), &Builder::buildFeature);
    summarizeProcessManager(*node, view, features, withDetails_);
    return node;
  }

  NodePtr buildEvent(const model::EventView& view) {
    NodePtr node = newElementNode("event", view);
    summarizeEvent(*node, view, model_, withDetails_);
    return node;
  }

  NodePtr buildCommand(const model::CommandView& view) { return leaf("command", view, &summarizeCommand); }
  NodePtr buildQuery(const model::QueryView& view) { return leaf("query", view, &summarizeQuery); }
  NodePtr buildEntity(const model::EntityView& view) { return leaf("entity", view, &summarizeEntity); }
  NodePtr buildValueObject(const model::ValueObjectView& view) {
    return leaf("value-object", view, &summarizeValueObject);
  }
  NodePtr buildDomainService(const model::DomainServiceView& view) {
    return leaf("domain-service", view, &summarizeDomainService);
  }
  NodePtr buildActor(const model::ActorView& view) { return leaf("actor", view, &summarizeActor); }
  NodePtr buildEventHandler(const model::EventHandlerView& view) {
    return leaf("event-handler", view, &summarizeEventHandler);
  }
  NodePtr buildFeature(const model::FeatureView& view) { return leaf("feature", view, &summarizeFeature); }
  NodePtr buildStory(const model::DomainStoryView& view) { return leaf("domain-story", view, &summarizeStory); }

  // The kinds whose summaries show no detail lines.
  NodePtr buildPolicy(const model::PolicyView& view) { return leaf("policy", view, &summarizePolicy); }
  NodePtr buildExternalSystem(const model::ExternalSystemView& view) {
    return leaf("external-system", view, &summarizeExternalSystem);
  }
  NodePtr buildContextMapping(const model::ContextMappingView& view) {
    return leaf("context-mapping", view, &summarizeContextMapping);
  }

  // A node without children, summarised by `summarize`.
  template <class View>
  NodePtr leaf(std::string_view kind, const View& view, void (*summarize)(Node&, const View&, bool)) {
    NodePtr node = newElementNode(kind, view);
    summarize(*node, view, withDetails_);
    return node;
  }
  template <class View>
  NodePtr leaf(std::string_view kind, const View& view, void (*summarize)(Node&, const View&)) {
    NodePtr node = newElementNode(kind, view);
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
