// Context mappings: their endpoints and the terms they pair.

#include "msg/format.h"
#include "resolver/checks.h"

namespace resolver {

// An endpoint naming a bounded context is checked as a whole scope, from its domain down; one
// naming an external system is checked against its domain. When both exist only the bounded
// context is checked, and an endpoint with neither gets no check here.
void Checks::CheckMappingEndpoint(const model::ContextMappingEndpointView& endpoint) {
  if (endpoint.BoundedContext().Exists())
    CheckScope(endpoint.AsScope());
  else if (endpoint.ExternalSystem().Exists())
    CheckExternalSystemReference(endpoint);
}

// An unknown or textless domain ends the check here, reported at most once by KnownDomain. A
// system name missing from its domain is explained with any system of that name in another domain
// and with all system names.
void Checks::CheckExternalSystemReference(const model::ContextMappingEndpointView& endpoint) {
  std::optional<std::string_view> domain = KnownDomain(endpoint.Domain());
  if (!domain) return;
  ast::Node node = endpoint.ExternalSystem();
  std::optional<std::string_view> system = node.Text();
  if (!system || lookups_.Find<model::ExternalSystemView>(*domain, *system)) return;
  Explain(node, "external-system", *system, "domain", *domain, lookups_.FindExternalSystemAnyDomain(*system),
          lookups_.Names<model::ExternalSystemView>());
}

void Checks::CheckMappingTerms(const model::ContextMappingView& mapping) {
  ast::Node terms = mapping.Terms();
  if (!terms.Exists()) return;
  // The mapping's type gives its two role keys; a type without text or without a role pair leaves
  // the terms unchecked.
  std::optional<model::MappingRolePair> roles = model::MappingRoles(mapping.Type().Text().value_or(""));
  if (!roles) return;
  const std::string_view roleKeys[] = {roles->First, roles->Second};
  // Terms pair two ubiquitous languages; an external system has none.
  for (std::string_view role : roleKeys) {
    if (std::optional<std::string_view> system = mapping.Endpoint(role).ExternalSystem().Text()) {
      Report(terms,
             msg::Sprintf("term mappings require both endpoints to be bounded contexts; %q is an external system",
                          *system),
             std::nullopt);
      // At most one report, at the terms node, and no term is then looked at, even if the other
      // side is an external system too.
      return;
    }
  }
  // Each side's bounded context, looked up once for all the terms. One whose
  // bounded context does not exist is reported by the endpoint's own check.
  struct Side {
    std::string_view Role;
    std::string_view Context;
    std::optional<model::BoundedContextView> Found;
  };
  Side sides[2];
  for (size_t i = 0; i < 2; ++i) {
    model::ScopeView endpoint = mapping.Endpoint(roleKeys[i]).AsScope();
    sides[i] = {roleKeys[i], endpoint.BoundedContext(),
                lookups_.Find<model::BoundedContextView>(endpoint.Domain(), endpoint.BoundedContext())};
  }
  for (const model::TermMappingView& item : mapping.TermList()) {
    for (const Side& side : sides) {
      ast::Node termNode = item.TermOf(side.Role);
      std::optional<std::string_view> term = termNode.Text();
      if (!term) continue;
      // A side whose bounded context was not found is skipped, so only a side with an existing
      // context reports its undefined terms; a term without text is never checked.
      if (side.Found && !lookups_.HasTerm(*side.Found, *term))
        Report(termNode,
               msg::Sprintf("term %q is not defined in the ubiquitous language of bounded context %q", *term,
                            side.Context),
               std::nullopt);
    }
  }
}

}  // namespace resolver
