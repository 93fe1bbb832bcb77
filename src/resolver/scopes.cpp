// Scopes and the bare names that rely on the referring document's own scope.

#include "resolver/checks.h"

namespace resolver {

using model::ScopeText;

void Checks::CheckScope(const ast::Node& scope) {
  ast::Node domainNode = scope.Field("domain");
  std::optional<std::string_view> domain = domainNode.Text();
  if (!domain) return;
  if (!model_.LookupDomain(*domain)) {
    Unresolved(domainNode, "domain", *domain, lookups_.DomainNames().Suggest(*domain));
    return;
  }
  ast::Node contextNode = scope.Field("boundedContext");
  std::optional<std::string_view> context = contextNode.Text();
  if (!context) return;
  if (!model_.LookupBoundedContext(*domain, *context)) {
    if (auto found = lookups_.FindBoundedContextAnyDomain(*context))
      Mismatch(contextNode, "bounded-context", *context, "domain", found->parent, *domain, found->view);
    else
      Unresolved(contextNode, "bounded-context", *context, lookups_.BoundedContextNames().Suggest(*context));
    return;
  }
  // A scope with both units has only its aggregate checked, text or not.
  if (scope.HasField("aggregate"))
    CheckAggregateLayer(scope.Field("aggregate"), *domain, *context);
  else if (scope.HasField("dynamicConsistencyBoundary"))
    CheckDCBLayer(scope.Field("dynamicConsistencyBoundary"), *domain, *context);
}

void Checks::CheckAggregateLayer(const ast::Node& node, std::string_view domain, std::string_view boundedContext) {
  std::optional<std::string_view> aggregate = node.Text();
  if (!aggregate || model_.LookupAggregate(domain, boundedContext, *aggregate)) return;
  if (auto found = lookups_.FindAggregateInDomain(domain, *aggregate))
    Mismatch(node, "aggregate", *aggregate, "bounded-context", found->parent, boundedContext, found->view);
  else
    Unresolved(node, "aggregate", *aggregate, lookups_.AggregateNames().Suggest(*aggregate));
}

void Checks::CheckDCBLayer(const ast::Node& node, std::string_view domain, std::string_view boundedContext) {
  std::optional<std::string_view> boundary = node.Text();
  if (!boundary || model_.LookupDynamicConsistencyBoundary(domain, boundedContext, *boundary)) return;
  if (auto found = lookups_.FindDCBInDomain(domain, *boundary))
    Mismatch(node, "dynamic-consistency-boundary", *boundary, "bounded-context", found->parent, boundedContext,
             found->view);
  else
    Unresolved(node, "dynamic-consistency-boundary", *boundary, lookups_.DCBNames().Suggest(*boundary));
}

void Checks::CheckSubdomainBoundedContexts(const model::SubdomainView& subdomain) {
  std::string_view domain = ScopeText(subdomain.Scope(), "domain");
  if (domain.empty()) return;
  for (const ast::Node& item : subdomain.BoundedContexts().Seq()) {
    std::optional<std::string_view> name = item.Text();
    if (!name || model_.LookupBoundedContext(domain, *name)) continue;
    if (auto found = lookups_.FindBoundedContextAnyDomain(*name))
      Mismatch(item, "bounded-context", *name, "domain", found->parent, domain, found->view);
    else
      Unresolved(item, "bounded-context", *name, lookups_.BoundedContextNames().Suggest(*name));
  }
}

void Checks::CheckActorBackedBy(const model::ActorView& actor) {
  std::string_view domain = ScopeText(actor.Scope(), "domain");
  if (domain.empty()) return;
  for (const ast::Node& item : actor.BackedBy().Seq()) {
    std::optional<std::string_view> name = item.Text();
    if (!name || model_.LookupExternalSystem(domain, *name)) continue;
    if (auto found = lookups_.FindExternalSystemAnyDomain(*name))
      Mismatch(item, "external-system", *name, "domain", found->parent, domain, found->view);
    else
      Unresolved(item, "external-system", *name, lookups_.ExternalSystemNames().Suggest(*name));
  }
}

void Checks::CheckQueryReadModel(const model::QueryView& query) {
  ast::Node scope = query.Scope();
  std::string_view domain = ScopeText(scope, "domain");
  std::string_view context = ScopeText(scope, "boundedContext");
  ast::Node node = query.ReadModel();
  std::optional<std::string_view> readModel = node.Text();
  if (context.empty() || !readModel || model_.LookupReadModel(domain, context, *readModel)) return;
  if (auto found = lookups_.FindReadModelInDomain(domain, *readModel))
    Mismatch(node, "read-model", *readModel, "bounded-context", found->parent, context, found->view);
  else
    Unresolved(node, "read-model", *readModel, lookups_.ReadModelNames().Suggest(*readModel));
}

void Checks::CheckQueryActors(const model::QueryView& query) {
  ast::Node scope = query.Scope();
  CheckActorList(query.Actors(), ScopeText(scope, "domain"), ScopeText(scope, "boundedContext"));
}

void Checks::CheckCommandActors(const model::CommandView& command) {
  ast::Node scope = command.Scope();
  CheckActorList(command.Actors(), ScopeText(scope, "domain"), ScopeText(scope, "boundedContext"));
}

void Checks::CheckActorList(const ast::Node& list, std::string_view domain, std::string_view boundedContext) {
  if (boundedContext.empty()) return;
  for (const ast::Node& item : list.Seq()) {
    std::optional<std::string_view> name = item.Text();
    if (!name || model_.LookupActor(domain, boundedContext, *name)) continue;
    if (auto found = lookups_.FindActorInDomain(domain, *name))
      Mismatch(item, "actor", *name, "bounded-context", found->parent, boundedContext, found->view);
    else
      Unresolved(item, "actor", *name, lookups_.ActorNames().Suggest(*name));
  }
}

}  // namespace resolver
