// Scopes and the bare names that rely on the referring document's own scope.

#include "resolver/checks.h"

namespace resolver {

// Gives the domain's text only when a domain of that name exists. A name with no such domain is
// reported as unresolved, with suggestions drawn from all domain names, and yields nullopt just
// like a node without text, so callers stop and report nothing beneath it.
std::optional<std::string_view> Checks::KnownDomain(const ast::Node& node) {
  std::optional<std::string_view> domain = node.Text();
  if (!domain) return std::nullopt;
  if (lookups_.Find<model::DomainView>(*domain)) return domain;
  Unresolved(node, "domain", *domain, memo_.Suggest(lookups_.Names<model::DomainView>(), *domain));
  return std::nullopt;
}

// At most one finding, for the outermost broken part: a bounded context is not
// looked at under an unknown domain, nor a unit under a missing bounded context.
void Checks::CheckScope(const model::ScopeView& scope) {
  std::optional<std::string_view> domain = KnownDomain(scope.DomainNode());
  if (!domain) return;
  ast::Node node = scope.BoundedContextNode();
  std::optional<std::string_view> context = node.Text();
  if (!context) return;
  // The bounded context is keyed by domain and name; the report also carries any bounded context
  // of that name in another domain.
  if (!lookups_.Find<model::BoundedContextView>(*domain, *context)) {
    Explain(node, "bounded-context", *context, "domain", *domain, lookups_.FindBoundedContextAnyDomain(*context),
            lookups_.Names<model::BoundedContextView>());
    return;
  }
  // A scope with both units has only its aggregate checked, text or not.
  if (scope.AggregateNode().Exists())
    CheckAggregateLayer(scope.AggregateNode(), *domain, *context);
  else if (scope.DynamicConsistencyBoundaryNode().Exists())
    CheckDCBLayer(scope.DynamicConsistencyBoundaryNode(), *domain, *context);
}

// The aggregate is keyed by domain, bounded context and name; a miss is explained with any
// aggregate of that name elsewhere in the same domain. A node without text is not checked.
void Checks::CheckAggregateLayer(const ast::Node& node, std::string_view domain, std::string_view boundedContext) {
  std::optional<std::string_view> aggregate = node.Text();
  if (!aggregate || lookups_.Find<model::AggregateView>(domain, boundedContext, *aggregate)) return;
  Explain(node, "aggregate", *aggregate, "bounded-context", boundedContext,
          lookups_.FindAggregateInDomain(domain, *aggregate), lookups_.Names<model::AggregateView>());
}

// Works as the aggregate layer does, for a dynamic consistency boundary keyed by domain, bounded
// context and name.
void Checks::CheckDCBLayer(const ast::Node& node, std::string_view domain, std::string_view boundedContext) {
  std::optional<std::string_view> boundary = node.Text();
  if (!boundary || lookups_.Find<model::DynamicConsistencyBoundaryView>(domain, boundedContext, *boundary)) return;
  Explain(node, "dynamic-consistency-boundary", *boundary, "bounded-context", boundedContext,
          lookups_.FindDCBInDomain(domain, *boundary), lookups_.Names<model::DynamicConsistencyBoundaryView>());
}

// Bare names in the list resolve in the subdomain's own domain; without a domain nothing is
// checked. Each missing name is reported on its own item, so one list can give several findings.
void Checks::CheckSubdomainBoundedContexts(const model::SubdomainView& subdomain) {
  std::string_view domain = subdomain.ScopeParts().Domain();
  if (domain.empty()) return;
  for (const ast::Node& item : subdomain.BoundedContexts().Seq()) {
    std::optional<std::string_view> name = item.Text();
    if (!name || lookups_.Find<model::BoundedContextView>(domain, *name)) continue;
    Explain(item, "bounded-context", *name, "domain", domain, lookups_.FindBoundedContextAnyDomain(*name),
            lookups_.Names<model::BoundedContextView>());
  }
}

// Each backing external system must exist in the actor's own domain; an actor without a domain is
// skipped, and each miss is reported on its own item.
void Checks::CheckActorBackedBy(const model::ActorView& actor) {
  std::string_view domain = actor.ScopeParts().Domain();
  if (domain.empty()) return;
  for (const ast::Node& item : actor.BackedBy().Seq()) {
    std::optional<std::string_view> name = item.Text();
    if (!name || lookups_.Find<model::ExternalSystemView>(domain, *name)) continue;
    Explain(item, "external-system", *name, "domain", domain, lookups_.FindExternalSystemAnyDomain(*name),
            lookups_.Names<model::ExternalSystemView>());
  }
}

void Checks::CheckQueryReadModel(const model::QueryView& query) {
  model::ScopeView scope = query.ScopeParts();
  std::string_view domain = scope.Domain();
  std::string_view context = scope.BoundedContext();
  ast::Node node = query.ReadModel();
  std::optional<std::string_view> readModel = node.Text();
  // A query without a bounded context in its scope is not checked; the read model is looked up in
  // the query's own domain and bounded context.
  if (context.empty() || !readModel || lookups_.Find<model::ReadModelView>(domain, context, *readModel)) return;
  Explain(node, "read-model", *readModel, "bounded-context", context,
          lookups_.FindReadModelInDomain(domain, *readModel), lookups_.Names<model::ReadModelView>());
}

// Actor names in a query resolve in the query's own domain and bounded context.
void Checks::CheckQueryActors(const model::QueryView& query) {
  model::ScopeView scope = query.ScopeParts();
  CheckActorList(query.Actors(), scope.Domain(), scope.BoundedContext());
}

// As for queries, the command's own scope resolves its actor names.
void Checks::CheckCommandActors(const model::CommandView& command) {
  model::ScopeView scope = command.ScopeParts();
  CheckActorList(command.Actors(), scope.Domain(), scope.BoundedContext());
}

// Actors are keyed by domain, bounded context and name, so an empty bounded context skips the
// whole list. Each unknown item gets its own report, with any actor of that name elsewhere in the
// domain.
void Checks::CheckActorList(const ast::Node& list, std::string_view domain, std::string_view boundedContext) {
  if (boundedContext.empty()) return;
  for (const ast::Node& item : list.Seq()) {
    std::optional<std::string_view> name = item.Text();
    if (!name || lookups_.Find<model::ActorView>(domain, boundedContext, *name)) continue;
    Explain(item, "actor", *name, "bounded-context", boundedContext, lookups_.FindActorInDomain(domain, *name),
            lookups_.Names<model::ActorView>());
  }
}

}  // namespace resolver
