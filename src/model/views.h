#pragma once
// Typed views of the twenty document kinds: thin wrappers over a document's root
// Node, one accessor per key of the kind (a context mapping's role keys share
// one, Endpoint). An accessor returns Field(<key>) of the root, the key being its
// name in lower camel case (IdentifiedBy reads "identifiedBy"); nothing is copied
// out of the YAML tree, so a view costs what a Node costs, and the
// default-constructed view is the absent one.

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <absl/container/flat_hash_set.h>

#include "ast/node.h"

namespace model {

// The text of a node, or "" when it has none (absent, not a scalar, or tagged as
// a number, boolean or null).
inline std::string_view TextOf(const ast::Node& node) { return node.Text().value_or(std::string_view()); }

// The text of a view's name (a document's, or a named item's), "" when the name
// is not text.
template <class View>
std::string_view NameText(const View& view) {
  return TextOf(view.Name());
}

// One view per item of a sequence, in order, whatever the items are; empty when
// the node is absent or no sequence.
template <class View>
std::vector<View> ViewsOf(const ast::Node& sequence) {
  std::vector<View> views;
  for (const ast::Node& item : sequence.Seq()) views.emplace_back(item);
  return views;
}

// The texts of the names of a list's items (timers, invariants, groups, ...), each
// view read through its Name(); an item whose name is not text adds nothing.
template <class View>
absl::flat_hash_set<std::string_view> NameTextsOf(const std::vector<View>& items) {
  absl::flat_hash_set<std::string_view> names;
  for (const View& item : items) {
    if (std::optional<std::string_view> name = item.Name().Text()) names.insert(*name);
  }
  return names;
}

// A view of a nested mapping that is not a document: the node and its keys.
class NestedView {
 public:
  NestedView() = default;
  explicit NestedView(ast::Node node) : node_(node) {}

  const ast::Node& Root() const { return node_; }
  bool Exists() const { return node_.Exists(); }
  bool HasField(std::string_view name) const { return node_.HasField(name); }

 protected:
  // The node under one key of this shape.
  ast::Node Under(std::string_view name) const { return node_.Field(name); }

 private:
  ast::Node node_;
};

// A document's `scope`: where the element lives. Each accessor gives the text of
// its key, "" when the scope or the key is absent or the value is no text.
class ScopeView : public NestedView {
 public:
  using NestedView::NestedView;
  std::string_view Domain() const { return TextOf(Under(kDomain)); }
  std::string_view BoundedContext() const { return TextOf(Under(kBoundedContext)); }
  std::string_view Aggregate() const { return TextOf(Under(kAggregate)); }
  std::string_view DynamicConsistencyBoundary() const { return TextOf(Under(kDynamicConsistencyBoundary)); }
  std::string_view ProcessManager() const { return TextOf(Under(kProcessManager)); }
  std::string_view ReadModel() const { return TextOf(Under(kReadModel)); }

  // The value nodes, for locations and for telling a missing key from one that is no text.
  ast::Node DomainNode() const { return Under(kDomain); }
  ast::Node BoundedContextNode() const { return Under(kBoundedContext); }
  ast::Node AggregateNode() const { return Under(kAggregate); }
  ast::Node DynamicConsistencyBoundaryNode() const { return Under(kDynamicConsistencyBoundary); }
  ast::Node ProcessManagerNode() const { return Under(kProcessManager); }
  ast::Node ReadModelNode() const { return Under(kReadModel); }

  static constexpr std::string_view kDomain = "domain";
  static constexpr std::string_view kBoundedContext = "boundedContext";
  static constexpr std::string_view kAggregate = "aggregate";
  static constexpr std::string_view kDynamicConsistencyBoundary = "dynamicConsistencyBoundary";
  static constexpr std::string_view kProcessManager = "processManager";
  static constexpr std::string_view kReadModel = "readModel";
};

// One endpoint of a context mapping (a role's value or a `participants` item):
// a bounded context of a domain, or an external system of a domain.
class ContextMappingEndpointView : public NestedView {
 public:
  using NestedView::NestedView;
  ast::Node Domain() const { return Under("domain"); }
  ast::Node BoundedContext() const { return Under("boundedContext"); }
  ast::Node ExternalSystem() const { return Under("externalSystem"); }
  // The endpoint read as a scope (domain and bounded context).
  ScopeView AsScope() const { return ScopeView(Root()); }
};

// An event reference: a consumer names an event of its own domain by bounded
// context, event and, for an event of an aggregate, the aggregate.
class EventReferenceView : public NestedView {
 public:
  using NestedView::NestedView;
  ast::Node BoundedContext() const { return Under("boundedContext"); }
  ast::Node Aggregate() const { return Under("aggregate"); }
  ast::Node Event() const { return Under("event"); }
};

// A command reference: bounded context, the aggregate or the dynamic consistency
// boundary of the command, and the command.
class CommandReferenceView : public NestedView {
 public:
  using NestedView::NestedView;
  ast::Node BoundedContext() const { return Under("boundedContext"); }
  ast::Node Aggregate() const { return Under("aggregate"); }
  ast::Node DynamicConsistencyBoundary() const { return Under("dynamicConsistencyBoundary"); }
  ast::Node Command() const { return Under("command"); }
};

// One item of a process manager's `reactions`: its trigger (`when`, an event
// reference or a timer) and what it does.
class ReactionView : public NestedView {
 public:
  using NestedView::NestedView;
  ast::Node When() const { return Under("when"); }
  ast::Node Emits() const { return Under("emits"); }
  ast::Node Rule() const { return Under("rule"); }
  // The trigger names an event: its `when` has the key `event`, whatever the value.
  bool OnEvent() const { return When().HasField("event"); }
  // The trigger names a timer: its `when` has the key `timer`.
  bool OnTimer() const { return When().HasField("timer"); }
  EventReferenceView EventTrigger() const { return EventReferenceView(When()); }
  // The name of the timer the trigger names.
  ast::Node TimerTrigger() const { return When().Field("timer"); }
};

// One item of an `invariants` or `constraints` list: a business rule in prose,
// named so that scenarios and reviews can refer to it.
class NamedRuleView : public NestedView {
 public:
  using NestedView::NestedView;
  ast::Node Name() const { return Under("name"); }
  ast::Node Rule() const { return Under("rule"); }
};

// One item of an event handler's `sideEffects`: a call to an external system or
// another effect.
class SideEffectView : public NestedView {
 public:
  using NestedView::NestedView;
  ast::Node ExternalSystem() const { return Under("externalSystem"); }
};

// One item of a process manager's `timers`.
class TimerView : public NestedView {
 public:
  using NestedView::NestedView;
  ast::Node Name() const { return Under("name"); }
  ast::Node At() const { return Under("at"); }
};

// An `identifiedBy` or `correlatedBy` value, or one item of a boundary's
// `identifiedBy`: where an identifying field is read from.
class IdentifierView : public NestedView {
 public:
  using NestedView::NestedView;
  ast::Node Source() const { return Under("source"); }
  ast::Node Field() const { return Under("field"); }
  ast::Node Value() const { return Under("value"); }
  ast::Node Generator() const { return Under("generator"); }
};

// One item of a bounded context's `ubiquitousLanguage`.
class UbiquitousTermView : public NestedView {
 public:
  using NestedView::NestedView;
  ast::Node Term() const { return Under("term"); }
};

// One item of a context mapping's `terms`: the term of each side, under the
// side's role key (one of kMappingRoleKeys).
class TermMappingView : public NestedView {
 public:
  using NestedView::NestedView;
  ast::Node TermOf(std::string_view roleKey) const { return Under(roleKey); }
};

// A JSON Schema held in a document (`state`, `data`, `schema`, ...).
class SchemaView : public NestedView {
 public:
  using NestedView::NestedView;
  ast::Node Properties() const { return Under("properties"); }
  // True when the schema is a mapping whose `properties` mapping has the key
  // `name`. Only direct properties count: $ref, allOf and nested objects are not followed.
  bool HasProperty(std::string_view name) const {
    ast::Node properties = Properties();
    return properties.Kind() == ast::NodeKind::kMapping && properties.HasField(name);
  }
};

class DocumentViewBase {
 public:
  DocumentViewBase() = default;
  explicit DocumentViewBase(ast::Node root) : root_(root) {}

  // The document's root node (its mapping).
  const ast::Node& Root() const { return root_; }
  bool Exists() const { return root_.Exists(); }
  bool HasField(std::string_view name) const { return root_.HasField(name); }
  ast::Node Field(std::string_view name) const { return root_.Field(name); }

  ast::Node APIVersion() const { return Field("apiVersion"); }
  ast::Node Description() const { return Field("description"); }
  // The node of the key "kind" (not the YAML node kind; use Root().Kind() for that).
  ast::Node Kind() const { return Field("kind"); }
  ast::Node Metadata() const { return Field("metadata"); }
  ast::Node Name() const { return Field("name"); }
  // The document's `scope`, whatever its kind (absent for the kinds without one).
  ScopeView ScopeParts() const { return ScopeView(Field("scope")); }

  friend bool operator==(const DocumentViewBase& a, const DocumentViewBase& b) { return a.root_ == b.root_; }

 private:
  ast::Node root_;
};

// domain
class DomainView : public DocumentViewBase {
 public:
  using DocumentViewBase::DocumentViewBase;
};

// subdomain
class SubdomainView : public DocumentViewBase {
 public:
  using DocumentViewBase::DocumentViewBase;
  ast::Node BoundedContexts() const { return Field("boundedContexts"); }
  ast::Node Scope() const { return Field("scope"); }
  ast::Node Type() const { return Field("type"); }
};

// bounded-context
class BoundedContextView : public DocumentViewBase {
 public:
  using DocumentViewBase::DocumentViewBase;
  ast::Node Language() const { return Field("language"); }
  ast::Node Scope() const { return Field("scope"); }
  ast::Node UbiquitousLanguage() const { return Field("ubiquitousLanguage"); }

  std::vector<UbiquitousTermView> Terms() const { return ViewsOf<UbiquitousTermView>(UbiquitousLanguage()); }
};

// context-mapping (no scope). Every reader walks the role keys as one list
// (kMappingRoleKeys), so the roles are read through Endpoint, not one accessor each.
class ContextMappingView : public DocumentViewBase {
 public:
  using DocumentViewBase::DocumentViewBase;
  ast::Node Participants() const { return Field("participants"); }
  ast::Node Terms() const { return Field("terms"); }
  ast::Node Type() const { return Field("type"); }

  // The endpoint under one of kMappingRoleKeys.
  ContextMappingEndpointView Endpoint(std::string_view roleKey) const {
    return ContextMappingEndpointView(Field(roleKey));
  }
  std::vector<ContextMappingEndpointView> ParticipantList() const {
    return ViewsOf<ContextMappingEndpointView>(Participants());
  }
  std::vector<TermMappingView> TermList() const { return ViewsOf<TermMappingView>(Terms()); }
};

// aggregate
class AggregateView : public DocumentViewBase {
 public:
  using DocumentViewBase::DocumentViewBase;
  ast::Node IdentifiedBy() const { return Field("identifiedBy"); }
  ast::Node Invariants() const { return Field("invariants"); }
  ast::Node Scope() const { return Field("scope"); }
  ast::Node State() const { return Field("state"); }
};

// dynamic-consistency-boundary
class DynamicConsistencyBoundaryView : public DocumentViewBase {
 public:
  using DocumentViewBase::DocumentViewBase;
  ast::Node Consults() const { return Field("consults"); }
  ast::Node IdentifiedBy() const { return Field("identifiedBy"); }
  ast::Node Invariants() const { return Field("invariants"); }
  ast::Node Scope() const { return Field("scope"); }
};

// command
class CommandView : public DocumentViewBase {
 public:
  using DocumentViewBase::DocumentViewBase;
  ast::Node Actors() const { return Field("actors"); }
  ast::Node Constraints() const { return Field("constraints"); }
  ast::Node Data() const { return Field("data"); }
  ast::Node Publishes() const { return Field("publishes"); }
  ast::Node Scope() const { return Field("scope"); }
};

// event
class EventView : public DocumentViewBase {
 public:
  using DocumentViewBase::DocumentViewBase;
  ast::Node Data() const { return Field("data"); }
  ast::Node Scope() const { return Field("scope"); }
};

// event-handler
class EventHandlerView : public DocumentViewBase {
 public:
  using DocumentViewBase::DocumentViewBase;
  ast::Node Constraints() const { return Field("constraints"); }
  ast::Node DeliveryGuarantee() const { return Field("deliveryGuarantee"); }
  ast::Node Handles() const { return Field("handles"); }
  ast::Node Idempotency() const { return Field("idempotency"); }
  ast::Node Scope() const { return Field("scope"); }
  ast::Node SideEffects() const { return Field("sideEffects"); }
};

// policy
class PolicyView : public DocumentViewBase {
 public:
  using DocumentViewBase::DocumentViewBase;
  ast::Node Constraints() const { return Field("constraints"); }
  ast::Node DeliveryGuarantee() const { return Field("deliveryGuarantee"); }
  ast::Node Emits() const { return Field("emits"); }
  ast::Node Handles() const { return Field("handles"); }
  ast::Node Idempotency() const { return Field("idempotency"); }
  ast::Node Scope() const { return Field("scope"); }
};

// process-manager
class ProcessManagerView : public DocumentViewBase {
 public:
  using DocumentViewBase::DocumentViewBase;
  ast::Node Constraints() const { return Field("constraints"); }
  ast::Node CorrelatedBy() const { return Field("correlatedBy"); }
  ast::Node DeliveryGuarantee() const { return Field("deliveryGuarantee"); }
  ast::Node EndsWhen() const { return Field("endsWhen"); }
  ast::Node Idempotency() const { return Field("idempotency"); }
  ast::Node Invariants() const { return Field("invariants"); }
  ast::Node Reactions() const { return Field("reactions"); }
  ast::Node Scope() const { return Field("scope"); }
  ast::Node StartsWhen() const { return Field("startsWhen"); }
  ast::Node State() const { return Field("state"); }
  ast::Node Timers() const { return Field("timers"); }

  std::vector<ReactionView> ReactionList() const { return ViewsOf<ReactionView>(Reactions()); }
  // The event references the process manager consumes, in order: each item of
  // `startsWhen`, then the `when` of each reaction that names an event.
  std::vector<EventReferenceView> ConsumedEvents() const {
    std::vector<EventReferenceView> references = ViewsOf<EventReferenceView>(StartsWhen());
    for (const ReactionView& reaction : ReactionList())
      if (reaction.OnEvent()) references.push_back(reaction.EventTrigger());
    return references;
  }
};

// read-model
class ReadModelView : public DocumentViewBase {
 public:
  using DocumentViewBase::DocumentViewBase;
  ast::Node Paradigm() const { return Field("paradigm"); }
  ast::Node Projections() const { return Field("projections"); }
  ast::Node Schema() const { return Field("schema"); }
  ast::Node Scope() const { return Field("scope"); }
};

// query
class QueryView : public DocumentViewBase {
 public:
  using DocumentViewBase::DocumentViewBase;
  ast::Node Actors() const { return Field("actors"); }
  ast::Node Constraints() const { return Field("constraints"); }
  ast::Node Paradigm() const { return Field("paradigm"); }
  ast::Node Parameters() const { return Field("parameters"); }
  ast::Node ReadModel() const { return Field("readModel"); }
  ast::Node Result() const { return Field("result"); }
  ast::Node Scope() const { return Field("scope"); }
};

// entity
class EntityView : public DocumentViewBase {
 public:
  using DocumentViewBase::DocumentViewBase;
  ast::Node IdentifiedBy() const { return Field("identifiedBy"); }
  ast::Node Invariants() const { return Field("invariants"); }
  ast::Node Schema() const { return Field("schema"); }
  ast::Node Scope() const { return Field("scope"); }
};

// value-object
class ValueObjectView : public DocumentViewBase {
 public:
  using DocumentViewBase::DocumentViewBase;
  ast::Node Invariants() const { return Field("invariants"); }
  ast::Node Schema() const { return Field("schema"); }
  ast::Node Scope() const { return Field("scope"); }
};

// domain-service
class DomainServiceView : public DocumentViewBase {
 public:
  using DocumentViewBase::DocumentViewBase;
  ast::Node Functions() const { return Field("functions"); }
  ast::Node Scope() const { return Field("scope"); }
};

// actor
class ActorView : public DocumentViewBase {
 public:
  using DocumentViewBase::DocumentViewBase;
  ast::Node BackedBy() const { return Field("backedBy"); }
  ast::Node Responsibilities() const { return Field("responsibilities"); }
  ast::Node Scope() const { return Field("scope"); }
  ast::Node Type() const { return Field("type"); }
};

// external-system
class ExternalSystemView : public DocumentViewBase {
 public:
  using DocumentViewBase::DocumentViewBase;
  ast::Node Capabilities() const { return Field("capabilities"); }
  ast::Node Category() const { return Field("category"); }
  ast::Node Direction() const { return Field("direction"); }
  ast::Node Scope() const { return Field("scope"); }
};

// domain-story (domain-storytelling extension)
class DomainStoryView : public DocumentViewBase {
 public:
  using DocumentViewBase::DocumentViewBase;
  ast::Node Actors() const { return Field("actors"); }
  ast::Node DomainPurity() const { return Field("domainPurity"); }
  ast::Node Granularity() const { return Field("granularity"); }
  ast::Node Groups() const { return Field("groups"); }
  ast::Node PointInTime() const { return Field("pointInTime"); }
  ast::Node Scope() const { return Field("scope"); }
  ast::Node Sentences() const { return Field("sentences"); }
};

// feature (given-when-then extension)
class FeatureView : public DocumentViewBase {
 public:
  using DocumentViewBase::DocumentViewBase;
  ast::Node Scenarios() const { return Field("scenarios"); }
  ast::Node Scope() const { return Field("scope"); }
};

// One item of a feature's `scenarios` list.
class ScenarioView : public NestedView {
 public:
  using NestedView::NestedView;
  ast::Node Description() const { return Under("description"); }
  ast::Node Given() const { return Under("given"); }
  ast::Node Name() const { return Under("name"); }
  ast::Node Then() const { return Under("then"); }
  ast::Node When() const { return Under("when"); }
};

}  // namespace model
