#pragma once
// Typed views of the twenty document kinds: thin wrappers over a document's root
// Node, one accessor per key of the kind. An accessor returns Field(<key>) of the
// root, the key being its name in lower camel case (IdentifiedBy reads
// "identifiedBy"); nothing is copied out of the YAML tree, so a view costs what a
// Node costs, and the default-constructed view is the absent one.

#include <string_view>

#include "ast/node.h"

namespace model {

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
};

// context-mapping (no scope)
class ContextMappingView : public DocumentViewBase {
 public:
  using DocumentViewBase::DocumentViewBase;
  ast::Node Conformist() const { return Field("conformist"); }
  ast::Node Consumer() const { return Field("consumer"); }
  ast::Node Customer() const { return Field("customer"); }
  ast::Node Downstream() const { return Field("downstream"); }
  ast::Node Host() const { return Field("host"); }
  ast::Node Participants() const { return Field("participants"); }
  ast::Node Publisher() const { return Field("publisher"); }
  ast::Node Supplier() const { return Field("supplier"); }
  ast::Node Terms() const { return Field("terms"); }
  ast::Node Type() const { return Field("type"); }
  ast::Node Upstream() const { return Field("upstream"); }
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

// One item of a feature's `scenarios` list (a plain node, not a document).
class ScenarioView {
 public:
  ScenarioView() = default;
  explicit ScenarioView(ast::Node node) : node_(node) {}

  const ast::Node& Root() const { return node_; }
  bool Exists() const { return node_.Exists(); }
  bool HasField(std::string_view name) const { return node_.HasField(name); }

  ast::Node Description() const { return node_.Field("description"); }
  ast::Node Given() const { return node_.Field("given"); }
  ast::Node Name() const { return node_.Field("name"); }
  ast::Node Then() const { return node_.Field("then"); }
  ast::Node When() const { return node_.Field("when"); }

 private:
  ast::Node node_;
};

}  // namespace model
