#include "tree/index.h"

namespace tree {

namespace {

constexpr std::string_view kDomain = "domain";
constexpr std::string_view kBoundedContext = "boundedContext";

// Each mapping under every domain one of its endpoints names, once per domain,
// walking the mappings in name order so every list is sorted.
std::map<std::string_view, std::vector<model::ContextMappingView>> contextMappingsByDomain(const model::Model& model) {
  std::map<std::string_view, std::vector<model::ContextMappingView>> byDomain;
  for (const model::ContextMappingView& mapping : sortedByBareName(model.ContextMappings)) {
    std::vector<std::string_view> domains = ContextMappingEndpointDomains(mapping);
    std::sort(domains.begin(), domains.end());
    domains.erase(std::unique(domains.begin(), domains.end()), domains.end());
    for (std::string_view domain : domains) byDomain[domain].push_back(mapping);
  }
  return byDomain;
}

}  // namespace

ScopeIndex::ScopeIndex(const model::Model& model)
    : subdomains_(model.Subdomains, {kDomain}),
      boundedContexts_(model.BoundedContexts, {kDomain}),
      processManagers_(model.ProcessManagers, {kDomain}),
      eventHandlers_(model.EventHandlers, {kDomain}),
      policies_(model.Policies, {kDomain}),
      externalSystems_(model.ExternalSystems, {kDomain}),
      stories_(model.Extensions.DomainStorytelling.Stories, {kDomain}),
      contextMappings_(contextMappingsByDomain(model)),
      aggregates_(model.Aggregates, {kDomain, kBoundedContext}),
      dcbs_(model.DynamicConsistencyBoundaries, {kDomain, kBoundedContext}),
      readModels_(model.ReadModels, {kDomain, kBoundedContext}),
      queries_(model.Queries, {kDomain, kBoundedContext}),
      entities_(model.Entities, {kDomain, kBoundedContext}),
      valueObjects_(model.ValueObjects, {kDomain, kBoundedContext}),
      domainServices_(model.DomainServices, {kDomain, kBoundedContext}),
      actors_(model.Actors, {kDomain, kBoundedContext}),
      events_(model.Events, {kDomain, kBoundedContext, "aggregate"}),
      commandsByAggregate_(model.Commands, {kDomain, kBoundedContext, "aggregate"}),
      commandsByDCB_(model.Commands, {kDomain, kBoundedContext, "dynamicConsistencyBoundary"}),
      featuresByAggregate_(model.Extensions.GivenWhenThen.Features, {kDomain, kBoundedContext, "aggregate"}),
      featuresByDCB_(model.Extensions.GivenWhenThen.Features, {kDomain, kBoundedContext, "dynamicConsistencyBoundary"}),
      featuresByReadModel_(model.Extensions.GivenWhenThen.Features, {kDomain, kBoundedContext, "readModel"}),
      featuresByProcessManager_(model.Extensions.GivenWhenThen.Features, {kDomain, kBoundedContext, "processManager"}) {
}

const std::vector<model::ContextMappingView>& ScopeIndex::ContextMappingsOf(std::string_view domain) const {
  static const std::vector<model::ContextMappingView> none;
  auto found = contextMappings_.find(domain);
  return found == contextMappings_.end() ? none : found->second;
}

}  // namespace tree
