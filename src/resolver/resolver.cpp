#include "resolver/resolver.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <unordered_map>

#include "base/settings.h"
#include "base/workers.h"
#include "model/kinds.h"
#include "msg/format.h"
#include "resolver/checks.h"

namespace resolver {

namespace {

using model::ScopeText;

std::string SchemaIdentifier(std::string_view name) {
  return std::string(base::kSchemaDomain) + "/" + std::string(name) + "/v1";
}

const std::string& CoreIdentifier() {
  static const std::string id = SchemaIdentifier("core");
  return id;
}
const std::string& GivenWhenThenIdentifier() {
  static const std::string id = SchemaIdentifier("given-when-then");
  return id;
}
const std::string& DomainStorytellingIdentifier() {
  static const std::string id = SchemaIdentifier("domain-storytelling");
  return id;
}

std::optional<std::string> CompositeKey(std::string_view apiVersion, const ast::Node& document, std::string_view kind) {
  if (apiVersion == CoreIdentifier()) return model::KeyForCoreDocument(document, kind);
  if (apiVersion == GivenWhenThenIdentifier()) return model::KeyForGivenWhenThenDocument(document, kind);
  if (apiVersion == DomainStorytellingIdentifier()) {
    // Every kind of this schema is keyed, so a misspelt kind still meets its duplicates.
    model::DocumentViewBase view(document);
    std::optional<std::string_view> name = view.Name().Text();
    if (!name) return std::nullopt;
    return model::DomainStoryKey(view.ScopeParts().Domain(), *name);
  }
  return std::nullopt;
}

template <class View>
void Store(model::KindMap<View>& map, const std::string& key, const ast::Node& document) {
  map.try_emplace(key, View(document));
}

void DispatchCore(model::Model& m, const ast::Node& document, std::string_view kind, const std::string& key) {
  model::ForEachCoreKind(m, [&](const model::KindRow& row, auto& map) {
    if (row.Kind == kind) Store(map, key, document);
  });
}

void Dispatch(model::Model& m, std::string_view apiVersion, const ast::Node& document, std::string_view kind,
              const std::string& key) {
  if (apiVersion == CoreIdentifier()) {
    DispatchCore(m, document, kind, key);
  } else if (apiVersion == GivenWhenThenIdentifier()) {
    if (kind == "feature") Store(m.Extensions.GivenWhenThen.Features, key, document);
  } else if (apiVersion == DomainStorytellingIdentifier()) {
    // Other kinds of this schema took part in the duplicate check but are stored nowhere.
    if (kind == "domain-story") Store(m.Extensions.DomainStorytelling.Stories, key, document);
  }
}

diag::Diagnostic DuplicateDiag(std::string_view kind, std::string_view name, const ast::Node& later,
                               const ast::Node& first) {
  diag::Diagnostic diagnostic;
  diagnostic.RuleID = diag::kDuplicateName;
  diagnostic.Severity = diag::Severity::Error;
  diagnostic.Message = msg::Sprintf("duplicate %s %q", kind, name);
  diagnostic.Location = model::DocumentViewBase(later).Name().Location();
  diagnostic.Related.push_back({"first defined here", model::DocumentViewBase(first).Name().Location()});
  return diagnostic;
}

// group (apiVersion "/" kind) -> composite key -> the first document that took it
using DuplicateIndex = std::unordered_map<std::string, std::unordered_map<std::string, ast::Node>>;

// What indexing needs of one keyed document, read from it alone.
struct KeyedDocument {
  ast::Node document;
  std::string_view apiVersion;
  std::string_view kind;
  std::string_view name;
  std::string group;  // apiVersion "/" kind
  std::string key;
};

// The documents of one file that have a kind, a name and a composite key, in order.
std::vector<KeyedDocument> KeyedDocumentsOf(const parser::ParsedFile& file) {
  std::vector<KeyedDocument> keyed;
  for (const ast::Node& document : file.Documents()) {
    model::DocumentViewBase view(document);
    std::string_view apiVersion = model::TextOf(view.APIVersion());
    std::optional<std::string_view> kind = view.Kind().Text();
    std::optional<std::string_view> name = view.Name().Text();
    if (!kind || !name) continue;
    std::optional<std::string> key = CompositeKey(apiVersion, document, *kind);
    if (!key) continue;
    std::string group = std::string(apiVersion) + "/" + std::string(*kind);
    keyed.push_back({document, apiVersion, *kind, *name, std::move(group), std::move(*key)});
  }
  return keyed;
}

// Files are independent of each other until their keys meet: each worker takes
// the next file not yet taken.
std::vector<std::vector<KeyedDocument>> KeyedDocumentsOfEachFile(std::span<const parser::ParsedFile> files) {
  std::vector<std::vector<KeyedDocument>> keyed(files.size());
  std::atomic<size_t> next = 0;
  auto work = [&] {
    for (size_t i = next++; i < files.size(); i = next++) keyed[i] = KeyedDocumentsOf(files[i]);
  };
  // About 64 files a thread: fewer is not worth a thread's start.
  base::RunOnWorkers(files.size() / 64 + 1, work);
  return keyed;
}

// Files in order, so the first definition of a key is the one kept and every
// later one a duplicate, exactly as in one pass over the files.
void IndexDocuments(model::Model& m, std::span<const parser::ParsedFile> files, std::vector<diag::Diagnostic>& out) {
  DuplicateIndex taken;
  for (std::vector<KeyedDocument>& file : KeyedDocumentsOfEachFile(files)) {
    for (KeyedDocument& keyed : file) {
      auto [it, inserted] = taken[keyed.group].try_emplace(keyed.key, keyed.document);
      if (!inserted) {
        out.push_back(DuplicateDiag(keyed.kind, keyed.name, keyed.document, it->second));
        continue;
      }
      Dispatch(m, keyed.apiVersion, keyed.document, keyed.kind, keyed.key);
    }
  }
}

template <class View>
void CheckScopes(Checks& checks, const model::KindMap<View>& map) {
  for (const auto& [key, view] : map) checks.CheckScope(view.ScopeParts());
}

template <class View, class Check>
void EachView(const model::KindMap<View>& map, Check check) {
  for (const auto& [key, view] : map) check(view);
}

std::string_view DomainOf(const model::DocumentViewBase& view) { return view.ScopeParts().Domain(); }

// The reference checks, one step after the other; within a step the documents
// of a kind in key order, the items of a list in list order.
void ResolveReferences(const model::Model& m, std::vector<diag::Diagnostic>& out) {
  Lookups lookups(m);
  Checks checks(lookups, out);

  CheckScopes(checks, m.Subdomains);
  CheckScopes(checks, m.BoundedContexts);
  CheckScopes(checks, m.Aggregates);
  CheckScopes(checks, m.DynamicConsistencyBoundaries);
  CheckScopes(checks, m.Commands);
  CheckScopes(checks, m.Events);
  CheckScopes(checks, m.EventHandlers);
  CheckScopes(checks, m.Policies);
  CheckScopes(checks, m.ProcessManagers);
  CheckScopes(checks, m.ReadModels);
  CheckScopes(checks, m.Queries);
  CheckScopes(checks, m.Entities);
  CheckScopes(checks, m.ValueObjects);
  CheckScopes(checks, m.DomainServices);
  CheckScopes(checks, m.Actors);
  CheckScopes(checks, m.ExternalSystems);

  EachView(m.Subdomains, [&](const auto& subdomain) { checks.CheckSubdomainBoundedContexts(subdomain); });
  EachView(m.Actors, [&](const auto& actor) { checks.CheckActorBackedBy(actor); });
  EachView(m.Queries, [&](const auto& query) {
    checks.CheckQueryReadModel(query);
    checks.CheckQueryActors(query);
  });
  EachView(m.Commands, [&](const auto& command) {
    checks.CheckCommandPublishes(command);
    checks.CheckCommandActors(command);
  });
  EachView(m.EventHandlers, [&](const auto& handler) {
    for (const auto& reference : model::ViewsOf<model::EventReferenceView>(handler.Handles()))
      checks.CheckEventReference(reference, DomainOf(handler));
  });
  EachView(m.Policies, [&](const auto& policy) {
    std::string_view domain = DomainOf(policy);
    for (const auto& reference : model::ViewsOf<model::EventReferenceView>(policy.Handles()))
      checks.CheckEventReference(reference, domain);
    for (const auto& reference : model::ViewsOf<model::CommandReferenceView>(policy.Emits()))
      checks.CheckCommandReference(reference, domain);
  });
  EachView(m.ProcessManagers, [&](const auto& manager) {
    std::string_view domain = DomainOf(manager);
    for (const auto& reference : model::ViewsOf<model::EventReferenceView>(manager.StartsWhen()))
      checks.CheckEventReference(reference, domain);
    for (const model::ReactionView& reaction : manager.ReactionList()) {
      if (reaction.OnEvent()) checks.CheckEventReference(reaction.EventTrigger(), domain);
      for (const auto& reference : model::ViewsOf<model::CommandReferenceView>(reaction.Emits()))
        checks.CheckCommandReference(reference, domain);
    }
  });
  EachView(m.DynamicConsistencyBoundaries, [&](const auto& boundary) {
    for (const auto& reference : model::ViewsOf<model::EventReferenceView>(boundary.Consults()))
      checks.CheckEventReference(reference, DomainOf(boundary));
  });
  EachView(m.ReadModels, [&](const auto& readModel) {
    for (const auto& reference : model::ViewsOf<model::EventReferenceView>(readModel.Projections()))
      checks.CheckEventReference(reference, DomainOf(readModel));
  });
  EachView(m.ContextMappings, [&](const auto& mapping) {
    for (std::string_view role : model::kMappingRoleKeys) checks.CheckMappingEndpoint(mapping.Endpoint(role));
    for (const auto& participant : mapping.ParticipantList()) checks.CheckMappingEndpoint(participant);
    checks.CheckMappingTerms(mapping);
  });
  EachView(m.Aggregates, [&](const auto& aggregate) { checks.CheckAggregateIdentifiedBy(aggregate); });
  EachView(m.ProcessManagers, [&](const auto& manager) {
    checks.CheckProcessManagerTimers(manager);
    checks.CheckProcessManagerCorrelation(manager);
  });
  EachView(m.DynamicConsistencyBoundaries, [&](const auto& boundary) { checks.CheckDCBIdentifiedBy(boundary); });
  CheckScopes(checks, m.Extensions.DomainStorytelling.Stories);
}

}  // namespace

Resolution Resolve(std::span<const parser::ParsedFile> files) {
  Resolution resolution{model::NewModel(), {}};
  IndexDocuments(resolution.Model, files, resolution.Diagnostics);
  ResolveReferences(resolution.Model, resolution.Diagnostics);
  return resolution;
}

}  // namespace resolver
