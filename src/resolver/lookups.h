#pragma once
// The resolver's own indexes over a filled model: exact lookups by composite key,
// the lookups across scopes that turn a failed exact lookup into "exists, but
// under another parent", and the name candidates for suggestions. Built once per resolution, so that every
// reference costs a keyed lookup however large the model is. The indexes are
// filled once and then only read, so they are flat tables, not a heap node per
// entry.
//
// Where several documents match one lookup, the one with the smallest composite
// key wins (the first met walking the ordered model map).

#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ast/node.h"
#include "diag/diagnostic.h"
#include "hint/hint.h"
#include "model/model.h"
#include "resolver/flat_index.h"

namespace resolver {

// A document found under another parent: its view and the parent text(s) the
// lookup gives.
template <class ViewType>
struct Found {
  ViewType View;
  std::string_view Parent;
};

struct FoundCommand {
  model::CommandView View;
  std::string_view Aggregate;
  std::string_view DynamicConsistencyBoundary;
};

// A name offered for a suggestion and where it is defined.
struct Suggestion {
  std::string Name;
  diag::Location Location;
};

// The distinct names of one kind, sorted in byte order, each with the location of
// the first document (in key order) that carries it. Gathered and indexed once
// per kind, not once per reference.
class Candidates {
 public:
  template <class View>
  static Candidates FromMap(const model::KindMap<View>& map);

  // The closest name within the suggestion threshold, never the target itself
  // (hint::Best over all names of the kind, in byte order). Reads nothing but
  // the candidates, so any number of threads may ask at once.
  std::optional<Suggestion> Suggest(std::string_view target) const;

 private:
  hint::NameIndex names_;
  std::vector<diag::Location> locations_;  // of names_, place for place
};

// The property names of one schema's `properties` mapping: the keys that are
// text, distinct and sorted in byte order, each with the value of the first pair
// whose key has that text (the pair Field finds). Gathered and indexed once per
// mapping, not once per missing field.
class SchemaFields {
 public:
  explicit SchemaFields(const ast::Node& properties);

  // The closest property name within the suggestion threshold, never the field
  // itself, located at the property's value (its schema), not its key.
  std::optional<Suggestion> Suggest(std::string_view field) const;

 private:
  hint::NameIndex names_;
  std::vector<ast::Node> values_;  // of names_, place for place
};

// The suggestions one worker has already made: the same misspelling tends to
// recur across documents, and one schema is asked for many fields. Each worker
// keeps its own, so none is shared between threads; a suggestion depends only on
// the candidates and the target, so a remembered one is the one Suggest would
// give again.
class SuggestionMemo {
 public:
  // `target` must outlive the memo, as the texts of the model's documents
  // outlive the checks: it is kept as given, not copied.
  std::optional<Suggestion> Suggest(const Candidates& candidates, std::string_view target);
  // The suggestion among the property names of a `properties` node, which are
  // gathered the first time this worker asks of that mapping.
  std::optional<Suggestion> SuggestField(const ast::Node& properties, std::string_view field);

 private:
  std::unordered_map<const Candidates*, std::unordered_map<std::string_view, std::optional<Suggestion>>> known_;
  std::unordered_map<const yaml::RawNode*, SchemaFields> fields_;
};

template <class View>
using MapEntry = typename model::KindMap<View>::value_type;

// The documents of one kind map by composite key, for exact lookups that
// allocate nothing: the key is joined in a buffer of the calling thread and
// found by its hash.
template <class View>
class KeyIndex {
 public:
  void Build(const model::KindMap<View>& map);
  // The document whose key is the parts joined by "/" (as model/keys.h joins
  // them), as the map's own lookup finds it.
  std::optional<View> Find(std::initializer_list<std::string_view> parts) const;

 private:
  FlatIndex<const MapEntry<View>*> index_;
};

// The documents of one kind map by some of the parts of their composite key
// (their scope texts and name), for the lookups across scopes. Where several
// documents have the same parts, the one with the smallest composite key is
// kept, the first met walking the map.
template <class View, size_t N>
class ScopeIndex {
 public:
  using Key = std::array<std::string_view, N>;
  // keyOf: the places, among the parts of the composite key, of the parts
  // looked up by.
  explicit ScopeIndex(std::array<size_t, N> keyOf) : keyOf_(keyOf) {}

  void Build(const model::KindMap<View>& map);
  // The kept document with these parts; null when there is none.
  const MapEntry<View>* Find(const Key& key) const;
  // The same, with the part at `parentOf` as its parent.
  std::optional<Found<View>> FindWithParent(const Key& key, size_t parentOf) const;

 private:
  Key KeyOf(const MapEntry<View>& entry) const;

  std::array<size_t, N> keyOf_;
  FlatIndex<const MapEntry<View>*> index_;
};

// A kind's suggestion candidates, gathered the first time a reference of the
// kind fails: a model without such failures never gathers them.
template <class View>
class LazyCandidates {
 public:
  explicit LazyCandidates(const model::KindMap<View>& map) : map_(map) {}
  // Any number of threads may ask at once; the first gathers them.
  const Candidates& Get() const;

 private:
  const model::KindMap<View>& map_;
  mutable std::once_flag once_;
  mutable Candidates candidates_;
};

class Lookups {
 public:
  // Builds the indexes on up to `workers` threads.
  Lookups(const model::Model& model, size_t workers);

  const model::Model& Model() const { return model_; }

  // Exact lookups by composite key: what model::Model's lookups of the same
  // names give.
  std::optional<model::DomainView> Domain(std::string_view name) const;
  std::optional<model::BoundedContextView> BoundedContext(std::string_view domain, std::string_view name) const;
  std::optional<model::AggregateView> Aggregate(std::string_view domain, std::string_view boundedContext,
                                                std::string_view name) const;
  std::optional<model::DynamicConsistencyBoundaryView> DynamicConsistencyBoundary(std::string_view domain,
                                                                                  std::string_view boundedContext,
                                                                                  std::string_view name) const;
  std::optional<model::CommandView> Command(std::string_view domain, std::string_view boundedContext,
                                            std::string_view unit, std::string_view name) const;
  std::optional<model::EventView> Event(std::string_view domain, std::string_view boundedContext,
                                        std::string_view aggregate, std::string_view name) const;
  std::optional<model::EventView> EventReference(std::string_view domain,
                                                 const model::EventReferenceView& reference) const;
  std::optional<model::ReadModelView> ReadModel(std::string_view domain, std::string_view boundedContext,
                                                std::string_view name) const;
  std::optional<model::ActorView> Actor(std::string_view domain, std::string_view boundedContext,
                                        std::string_view name) const;
  std::optional<model::ExternalSystemView> ExternalSystem(std::string_view domain, std::string_view name) const;

  // Parent: the found document's scope domain.
  std::optional<Found<model::BoundedContextView>> FindBoundedContextAnyDomain(std::string_view name) const;
  std::optional<Found<model::ExternalSystemView>> FindExternalSystemAnyDomain(std::string_view name) const;
  // Parent: the found document's scope bounded context.
  std::optional<Found<model::AggregateView>> FindAggregateInDomain(std::string_view domain,
                                                                   std::string_view name) const;
  std::optional<Found<model::DynamicConsistencyBoundaryView>> FindDCBInDomain(std::string_view domain,
                                                                              std::string_view name) const;
  std::optional<Found<model::ReadModelView>> FindReadModelInDomain(std::string_view domain,
                                                                   std::string_view name) const;
  std::optional<Found<model::ActorView>> FindActorInDomain(std::string_view domain, std::string_view name) const;
  // Parent: the found event's scope aggregate (empty for a free-standing event).
  std::optional<Found<model::EventView>> FindEventInBC(std::string_view domain, std::string_view boundedContext,
                                                       std::string_view name) const;
  // Parent: the found event's scope bounded context.
  std::optional<Found<model::EventView>> FindEventAnyBC(std::string_view domain, std::string_view name) const;
  std::optional<FoundCommand> FindCommandInBC(std::string_view domain, std::string_view boundedContext,
                                              std::string_view name) const;
  // Parent: the found command's scope bounded context.
  std::optional<Found<model::CommandView>> FindCommandAnyBC(std::string_view domain, std::string_view name) const;

  // The commands whose scope names this dynamic consistency boundary, sorted by
  // name in byte order (by composite key among equal names).
  std::span<const model::CommandView> CommandsTargetingDCB(std::string_view domain, std::string_view boundedContext,
                                                           std::string_view name) const;

  // Whether the bounded context's ubiquitous language has the term (translations
  // and rejected terms do not count).
  bool HasTerm(const model::BoundedContextView& boundedContext, std::string_view term) const;

  const Candidates& DomainNames() const { return domainNames_.Get(); }
  const Candidates& BoundedContextNames() const { return boundedContextNames_.Get(); }
  const Candidates& AggregateNames() const { return aggregateNames_.Get(); }
  const Candidates& DCBNames() const { return dcbNames_.Get(); }
  const Candidates& ReadModelNames() const { return readModelNames_.Get(); }
  const Candidates& ActorNames() const { return actorNames_.Get(); }
  const Candidates& EventNames() const { return eventNames_.Get(); }
  const Candidates& CommandNames() const { return commandNames_.Get(); }
  const Candidates& ExternalSystemNames() const { return externalSystemNames_.Get(); }

 private:
  void IndexCommandsByDCB();
  void IndexTerms();

  const model::Model& model_;

  KeyIndex<model::DomainView> domains_;
  KeyIndex<model::BoundedContextView> boundedContexts_;
  KeyIndex<model::AggregateView> aggregates_;
  KeyIndex<model::DynamicConsistencyBoundaryView> dcbs_;
  KeyIndex<model::CommandView> commands_;
  KeyIndex<model::EventView> events_;
  KeyIndex<model::ReadModelView> readModels_;
  KeyIndex<model::ActorView> actors_;
  KeyIndex<model::ExternalSystemView> externalSystems_;

  // The parts of the composite keys: [domain, name]; [domain, boundedContext,
  // name]; [domain, boundedContext, aggregate or unit, name].
  ScopeIndex<model::BoundedContextView, 1> boundedContextsByName_{{1}};
  ScopeIndex<model::ExternalSystemView, 1> externalSystemsByName_{{1}};
  ScopeIndex<model::AggregateView, 2> aggregatesByDomain_{{0, 2}};
  ScopeIndex<model::DynamicConsistencyBoundaryView, 2> dcbsByDomain_{{0, 2}};
  ScopeIndex<model::ReadModelView, 2> readModelsByDomain_{{0, 2}};
  ScopeIndex<model::ActorView, 2> actorsByDomain_{{0, 2}};
  ScopeIndex<model::EventView, 3> eventsByBC_{{0, 1, 3}};
  ScopeIndex<model::EventView, 2> eventsByDomain_{{0, 3}};
  ScopeIndex<model::CommandView, 3> commandsByBC_{{0, 1, 3}};
  ScopeIndex<model::CommandView, 2> commandsByDomain_{{0, 3}};
  // The commands by (domain, bounded context, dynamic consistency boundary), then
  // by name; where each such key's run of them starts and its length.
  using Key3 = std::array<std::string_view, 3>;
  std::vector<model::CommandView> commandsByDCB_;
  FlatIndex<std::pair<Key3, std::pair<size_t, size_t>>> dcbCommandRuns_;
  // (bounded-context document, term) for every ubiquitous-language term
  FlatIndex<std::pair<const yaml::RawNode*, std::string_view>> terms_;

  LazyCandidates<model::DomainView> domainNames_;
  LazyCandidates<model::BoundedContextView> boundedContextNames_;
  LazyCandidates<model::AggregateView> aggregateNames_;
  LazyCandidates<model::DynamicConsistencyBoundaryView> dcbNames_;
  LazyCandidates<model::ReadModelView> readModelNames_;
  LazyCandidates<model::ActorView> actorNames_;
  LazyCandidates<model::EventView> eventNames_;
  LazyCandidates<model::CommandView> commandNames_;
  LazyCandidates<model::ExternalSystemView> externalSystemNames_;
};

}  // namespace resolver
