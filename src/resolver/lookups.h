#pragma once
// The resolver's own indexes over a filled model: the lookups across scopes that
// turn a failed exact lookup into "exists, but under another parent", and the
// name candidates for suggestions. Built once per resolution, so that every
// reference costs a keyed lookup however large the model is.
//
// Where several documents match one lookup, the one with the smallest composite
// key wins (the first met walking the ordered model map).

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "diag/diagnostic.h"
#include "model/model.h"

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
// the first document (in key order) that carries it. Gathered once per kind, not
// once per reference.
class Candidates {
 public:
  template <class View>
  static Candidates FromMap(const model::KindMap<View>& map);

  // The closest name within the suggestion threshold, never the target itself
  // (hint::Best over all names of the kind, in byte order). Reads nothing but
  // the candidates, so any number of threads may ask at once.
  std::optional<Suggestion> Suggest(std::string_view target) const;

 private:
  std::vector<std::string> names_;
  std::vector<diag::Location> locations_;
  // Code-point length -> indices into names_, ascending. A name whose length
  // differs from the target's by more than the threshold is farther than the
  // threshold, so only the lengths around the target's are measured.
  std::map<int, std::vector<size_t>> byLength_;
};

// The suggestions one worker has already made: the same misspelling tends to
// recur across documents. Each worker keeps its own, so none is shared between
// threads; a suggestion depends only on the candidates and the target, so a
// remembered one is the one Suggest would give again.
class SuggestionMemo {
 public:
  std::optional<Suggestion> Suggest(const Candidates& candidates, std::string_view target);

 private:
  std::unordered_map<const Candidates*, std::unordered_map<std::string, std::optional<Suggestion>>> known_;
};

class Lookups {
 public:
  // Builds the indexes on up to `workers` threads.
  Lookups(const model::Model& model, size_t workers);

  const model::Model& Model() const { return model_; }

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
  const std::vector<model::CommandView>& CommandsTargetingDCB(std::string_view domain, std::string_view boundedContext,
                                                              std::string_view name) const;

  // Whether the bounded context's ubiquitous language has the term (translations
  // and rejected terms do not count).
  bool HasTerm(const model::BoundedContextView& boundedContext, std::string_view term) const;

  const Candidates& DomainNames() const { return domainNames_; }
  const Candidates& BoundedContextNames() const { return boundedContextNames_; }
  const Candidates& AggregateNames() const { return aggregateNames_; }
  const Candidates& DCBNames() const { return dcbNames_; }
  const Candidates& ReadModelNames() const { return readModelNames_; }
  const Candidates& ActorNames() const { return actorNames_; }
  const Candidates& EventNames() const { return eventNames_; }
  const Candidates& CommandNames() const { return commandNames_; }
  const Candidates& ExternalSystemNames() const { return externalSystemNames_; }

 private:
  void IndexCommandsByBC();
  void IndexCommandsByDCB();
  void IndexTerms();

  using Key1 = std::string_view;
  using Key2 = std::tuple<std::string_view, std::string_view>;
  using Key3 = std::tuple<std::string_view, std::string_view, std::string_view>;
  // Which of several documents with one key an index keeps is settled by the
  // order they are added in (model key order), not by the index's own order, so
  // the indexes hash.
  struct KeyHash {
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
    template <class... Parts>
    size_t operator()(const std::tuple<Parts...>& key) const {
      size_t hash = 0;
      std::apply([&](const auto&... part) { ((hash = hash * 31 + std::hash<std::string_view>()(part)), ...); }, key);
      return hash;
    }
  };
  template <class Key, class Value>
  using Index = std::unordered_map<Key, Value, KeyHash>;

  const model::Model& model_;

  Index<Key1, Found<model::BoundedContextView>> boundedContextsByName_;
  Index<Key1, Found<model::ExternalSystemView>> externalSystemsByName_;
  Index<Key2, Found<model::AggregateView>> aggregatesByDomain_;
  Index<Key2, Found<model::DynamicConsistencyBoundaryView>> dcbsByDomain_;
  Index<Key2, Found<model::ReadModelView>> readModelsByDomain_;
  Index<Key2, Found<model::ActorView>> actorsByDomain_;
  Index<Key3, Found<model::EventView>> eventsByBC_;
  Index<Key2, Found<model::EventView>> eventsByDomain_;
  Index<Key3, FoundCommand> commandsByBC_;
  Index<Key2, Found<model::CommandView>> commandsByDomain_;
  Index<Key3, std::vector<model::CommandView>> commandsByDCB_;
  // bounded-context document -> its ubiquitous-language terms
  std::unordered_map<const yaml::RawNode*, std::unordered_set<std::string_view>> termsByBoundedContext_;

  Candidates domainNames_;
  Candidates boundedContextNames_;
  Candidates aggregateNames_;
  Candidates dcbNames_;
  Candidates readModelNames_;
  Candidates actorNames_;
  Candidates eventNames_;
  Candidates commandNames_;
  Candidates externalSystemNames_;
};

}  // namespace resolver
