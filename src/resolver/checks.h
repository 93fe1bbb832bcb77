#pragma once
// The reference checks. Each appends its diagnostics, in the order it finds
// them, to one list. They only read the model and the lookups, so several
// Checks, each with its own list and memo, may run on different threads at once.

#include <optional>
#include <string_view>
#include <vector>

#include "ast/node.h"
#include "diag/diagnostic.h"
#include "diag/ids.h"
#include "model/model.h"
#include "resolver/lookups.h"

namespace resolver {

class Checks {
 public:
  Checks(const Lookups& lookups, SuggestionMemo& memo, std::vector<diag::Diagnostic>& out)
      : lookups_(lookups), memo_(memo), out_(out) {}

  // Scopes and bare names.
  void CheckScope(const model::ScopeView& scope);
  void CheckSubdomainBoundedContexts(const model::SubdomainView& subdomain);
  void CheckActorBackedBy(const model::ActorView& actor);
  void CheckQueryReadModel(const model::QueryView& query);
  void CheckQueryActors(const model::QueryView& query);
  void CheckCommandActors(const model::CommandView& command);

  // Events, commands and publishing.
  void CheckCommandPublishes(const model::CommandView& command);
  void CheckEventReference(const model::EventReferenceView& reference, std::string_view domain);
  void CheckCommandReference(const model::CommandReferenceView& reference, std::string_view domain);

  // Context mappings.
  void CheckMappingEndpoint(const model::ContextMappingEndpointView& endpoint);
  void CheckMappingTerms(const model::ContextMappingView& mapping);

  // Fields of schemas held elsewhere in the model.
  void CheckAggregateIdentifiedBy(const model::AggregateView& aggregate);
  void CheckProcessManagerTimers(const model::ProcessManagerView& processManager);
  void CheckProcessManagerCorrelation(const model::ProcessManagerView& processManager);
  void CheckDCBIdentifiedBy(const model::DynamicConsistencyBoundaryView& boundary);

 private:
  void CheckAggregateLayer(const ast::Node& node, std::string_view domain, std::string_view boundedContext);
  void CheckDCBLayer(const ast::Node& node, std::string_view domain, std::string_view boundedContext);
  void CheckActorList(const ast::Node& list, std::string_view domain, std::string_view boundedContext);
  void CheckExternalSystemReference(const model::ContextMappingEndpointView& endpoint);

  // The text of a `domain` value node when it names a domain of the model;
  // reports it when it names none. nullopt either way when there is no domain.
  std::optional<std::string_view> KnownDomain(const ast::Node& domainNode);

  // The end of every check whose exact key failed: a mismatch when the lookup
  // found the name under another parent, else unresolved with a suggestion.
  template <class FoundOrNot>
  void Explain(const ast::Node& node, std::string_view label, std::string_view name, std::string_view parentLabel,
               std::string_view expected, const FoundOrNot& found, const Candidates& candidates) {
    if (found)
      Mismatch(node, label, name, parentLabel, found->Parent, expected, found->View);
    else
      Unresolved(node, label, name, memo_.Suggest(candidates, name));
  }

  void Unresolved(const ast::Node& node, std::string_view label, std::string_view name,
                  const std::optional<Suggestion>& suggestion);
  void Mismatch(const ast::Node& node, std::string_view label, std::string_view name, std::string_view parentLabel,
                std::string_view found, std::string_view expected, const model::DocumentViewBase& foundDocument);
  void Report(const ast::Node& node, const std::string& message, const std::optional<Suggestion>& suggestion);

  // Whether a schema's `properties` mapping (SchemaView::Properties) declares
  // the field; each mapping's keys are indexed once per worker.
  bool Declares(const ast::Node& properties, std::string_view field) { return memo_.HasField(properties, field); }
  // The closest property name of a schema's `properties` mapping; its location
  // is the property's value (its schema), not its key. The names are gathered
  // once per worker.
  std::optional<Suggestion> SuggestSchemaField(const ast::Node& properties, std::string_view field);

  const Lookups& lookups_;
  SuggestionMemo& memo_;
  std::vector<diag::Diagnostic>& out_;
};

// The diagnostics every reference check ends in.
diag::Diagnostic UnresolvedReferenceDiag(const ast::Node& node, std::string_view label, std::string_view name,
                                         const std::optional<Suggestion>& suggestion);
diag::Diagnostic MismatchedParentDiag(const ast::Node& node, std::string_view label, std::string_view name,
                                      std::string_view parentLabel, std::string_view expected, std::string_view found,
                                      const diag::Location& foundNameLocation);

using diag::kUnresolvedReference;

}  // namespace resolver
