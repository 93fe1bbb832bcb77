#pragma once
// The resolver's own indexes over a filled model: exact lookups by composite key,
// the lookups across scopes that turn a failed exact lookup into "exists, but
// under another parent", and the name candidates for suggestions. Built once per resolution, so that every
// reference costs a keyed lookup however large the model is. The indexes hold
// pointers to the model's map entries and are looked up by the parts of a key,
// so a lookup neither joins nor copies a text.
//
// Where several documents match one lookup, the one with the smallest composite
// key wins (the first met walking the ordered model map).

#include <absl/container/flat_hash_map.h>
#include <absl/container/flat_hash_set.h>
#include <absl/hash/hash.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "ast/field_index.h"
#include "ast/node.h"
#include "diag/diagnostic.h"
#include "hint/hint.h"
#include "model/kinds.h"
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

// Names offered for suggestions, distinct and sorted in byte order, each with
// the node a suggestion of it is located at: the names of one kind, at the first
// document (in key order) that carries each; or the property names of one
// schema's `properties` mapping, at the property's value (its schema), not its
// key. Gathered and indexed once, not once per reference or missing field.
class Candidates {
 public:
  Candidates() = default;
  // The names of a mapping's keys that are text, each at the value Field finds.
  explicit Candidates(const ast::FieldIndex& fields);

  template <class View>
  static Candidates FromMap(const model::KindMap<View>& map);

  // The closest name within the suggestion threshold, never the target itself
  // (hint::Best over all the names, in byte order). Reads nothing but the
  // candidates, so any number of threads may ask at once.
  std::optional<Suggestion> Suggest(std::string_view target) const;

 private:
  // `named`: distinct names in byte order, each with its node.
  explicit Candidates(const std::vector<std::pair<std::string_view, ast::Node>>& named);

  hint::NameIndex names_;
  std::vector<ast::Node> places_;  // of names_, place for place
};

// What one worker has already learnt: the suggestions it has made, as the same
// misspelling tends to recur across documents, and the keys of the mappings it
// has asked, as one schema is asked for many fields. Each worker keeps its own,
// so none is shared between threads; a suggestion depends only on the
// candidates and the target, so a remembered one is the one Suggest would give
// again.
class SuggestionMemo {
 public:
  // `target` must outlive the memo, as the texts of the model's documents
  // outlive the checks: it is kept as given, not copied.
  std::optional<Suggestion> Suggest(const Candidates& candidates, std::string_view target);
  // properties.HasField(field): a `properties` mapping declares the field.
  bool HasField(const ast::Node& properties, std::string_view field) { return fields_.HasField(properties, field); }
  // The suggestion among the property names of a `properties` node, which are
  // gathered the first time this worker asks for a missing field of that mapping.
  std::optional<Suggestion> SuggestField(const ast::Node& properties, std::string_view field);

 private:
  absl::flat_hash_map<const Candidates*, absl::flat_hash_map<std::string_view, std::optional<Suggestion>>> known_;
  // The keys of every mapping asked, read by HasField and by the names below.
  ast::FieldIndexes fields_;
  // The property names of the mappings a field was missing from.
  absl::flat_hash_map<const yaml::RawNode*, Candidates> fieldNames_;
};

template <class View>
using MapEntry = typename model::KindMap<View>::value_type;

// Whether a part holds the separator of the join.
inline bool HasSlash(std::string_view part) { return part.find('/') != std::string_view::npos; }

// The parts of a filed document's key. A key holding exactly the separators of
// the join splits one way only, into the very texts it was joined from; a key
// with a "/" inside a part is read again from the document. Only the core kinds
// have such parts: for any other View this does not compile.
template <class View>
model::KeyParts PartsOf(const MapEntry<View>& entry) {
  constexpr model::KeyShape kShape = model::RowOf<View>().Shape;
  std::string_view key = entry.first;
  model::KeyParts parts;
  parts.Count = model::KeyPartCount(kShape);
  auto fromDocument = [&] {
    return model::CoreKeyParts<kShape>(model::NameText(entry.second), entry.second.ScopeParts().Root());
  };
  // In one pass: a separator too few, or one left after the last part, sends the
  // key to its document.
  for (size_t i = 0; i + 1 < parts.Count; ++i) {
    size_t slash = key.find('/');
    if (slash == std::string_view::npos) return fromDocument();
    parts.Part[i] = key.substr(0, slash);
    key.remove_prefix(slash + 1);
  }
  if (HasSlash(key)) return fromDocument();
  parts.Part[parts.Count - 1] = key;
  return parts;
}

// The documents of one kind map by the parts of their composite keys at the
// places Places (among model::KeyParts), for lookups that allocate nothing.
// Where several documents have the same parts, the one with the smallest
// composite key is kept, the first met walking the map.
template <class View, size_t... Places>
class PartsIndex {
 public:
  using Key = std::array<std::string_view, sizeof...(Places)>;

  // Walked in key order, and the first added wins.
  void Build(const model::KindMap<View>& map) {
    index_.reserve(map.size());
    for (const auto& entry : map) index_.insert(&entry);
  }
  // The kept document with these parts; null when there is none.
  const MapEntry<View>* Find(const Key& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : *it;
  }

 private:
  static const Key& KeyOf(const Key& key) { return key; }
  static const Key& KeyOf(const Key&&) = delete;  // a temporary key would dangle
  static Key KeyOf(const MapEntry<View>* entry) {
    model::KeyParts parts = PartsOf<View>(*entry);
    return {parts.Part[Places]...};
  }
  // Over an entry and over the parts alike, so that parts are looked up as they are.
  struct Hash {
    using is_transparent = void;
    template <class T>
    size_t operator()(const T& item) const {
      return absl::Hash<Key>()(KeyOf(item));
    }
  };
  struct Equal {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return KeyOf(a) == KeyOf(b);
    }
  };

  absl::flat_hash_set<const MapEntry<View>*, Hash, Equal> index_;
};

// The first place of a key that is not among Places: the parent of a document
// found by the parts at Places.
template <size_t... Places>
constexpr size_t FirstPlaceLeftOut() {
  constexpr std::array<size_t, sizeof...(Places)> kPlaces{Places...};
  size_t place = 0;
  while (std::find(kPlaces.begin(), kPlaces.end(), place) != kPlaces.end()) ++place;
  return place;
}

// The index of a kind by all the parts of its key.
template <class View, class Places = std::make_index_sequence<model::KeyPartCount(model::RowOf<View>().Shape)>>
struct WholeKeyIndexOf;
template <class View, size_t... Places>
struct WholeKeyIndexOf<View, std::index_sequence<Places...>> {
  using Type = PartsIndex<View, Places...>;
};
template <class View>
using WholeKeyIndex = typename WholeKeyIndexOf<View>::Type;

// A kind's suggestion candidates, gathered the first time a reference of the
// kind fails: a model without such failures never gathers them.
template <class View>
class LazyCandidates {
 public:
  explicit LazyCandidates(const model::KindMap<View>& map) : map_(map) {}
  // Any number of threads may ask at once; the first gathers them.
  const Candidates& Get() const {
    std::call_once(once_, [this] { candidates_ = Candidates::FromMap(map_); });
    return candidates_;
  }

 private:
  const model::KindMap<View>& map_;
  mutable std::once_flag once_;
  mutable Candidates candidates_;
};

// What the lookups keep of one kind: its documents by whole key, by the parts
// of the lookups across scopes (PartsIndex types), and its name candidates.
template <class View, class... AcrossScopes>
struct KindLookups {
  using ViewType = View;
  explicit KindLookups(const model::ModelMaps& model) : Names(model::MapOf<View>(model)) {}

  WholeKeyIndex<View> WholeKey;
  std::tuple<AcrossScopes...> Across;
  LazyCandidates<View> Names;
};

// The kinds whose references the resolver checks. The parts of the composite
// keys: [domain, name]; [domain, boundedContext, name]; [domain, boundedContext,
// aggregate or unit, name].
using LookupKinds = std::tuple<
    KindLookups<model::DomainView>, KindLookups<model::BoundedContextView, PartsIndex<model::BoundedContextView, 1>>,
    KindLookups<model::AggregateView, PartsIndex<model::AggregateView, 0, 2>>,
    KindLookups<model::DynamicConsistencyBoundaryView, PartsIndex<model::DynamicConsistencyBoundaryView, 0, 2>>,
    KindLookups<model::CommandView, PartsIndex<model::CommandView, 0, 1, 3>, PartsIndex<model::CommandView, 0, 3>>,
    KindLookups<model::EventView, PartsIndex<model::EventView, 0, 1, 3>, PartsIndex<model::EventView, 0, 3>>,
    KindLookups<model::ReadModelView, PartsIndex<model::ReadModelView, 0, 2>>,
    KindLookups<model::ActorView, PartsIndex<model::ActorView, 0, 2>>,
    KindLookups<model::ExternalSystemView, PartsIndex<model::ExternalSystemView, 1>>>;

// The place of View's kind in LookupKinds; does not compile for a kind not there.
template <class View, class... Kinds>
constexpr size_t PlaceOfKind(const std::tuple<Kinds...>*) {
  constexpr std::array<bool, sizeof...(Kinds)> kIs{std::is_same_v<typename Kinds::ViewType, View>...};
  constexpr size_t kPlace = std::find(kIs.begin(), kIs.end(), true) - kIs.begin();
  static_assert(kPlace < sizeof...(Kinds), "the resolver keeps no lookups for this kind");
  return kPlace;
}

class Lookups {
 public:
  // Builds the indexes on up to `workers` threads.
  Lookups(const model::ModelMaps& model, size_t workers);

  // The document of a kind whose key is the parts joined by "/", as
  // model::Model's lookups find it.
  template <class View, class... Parts>
  std::optional<View> Find(const Parts&... parts) const {
    // Parts holding a "/" join into a key that also splits otherwise: only the
    // joined key tells which document it is.
    if ((HasSlash(parts) || ...)) return model::LookupByKey<View>(model_, parts...);
    const MapEntry<View>* entry = Of<View>().WholeKey.Find({parts...});
    if (!entry) return std::nullopt;
    return entry->second;
  }
  std::optional<model::EventView> EventReference(std::string_view domain,
                                                 const model::EventReferenceView& reference) const {
    return model::LookupEventReferenceBy(domain, reference,
                                         [&](const auto&... parts) { return Find<model::EventView>(parts...); });
  }

  // The names of a kind, for suggestions.
  template <class View>
  const Candidates& Names() const {
    return Of<View>().Names.Get();
  }

  // Parent: the found document's scope domain.
  std::optional<Found<model::BoundedContextView>> FindBoundedContextAnyDomain(std::string_view name) const {
    return FindAcross<model::BoundedContextView, 1>({name});
  }
  std::optional<Found<model::ExternalSystemView>> FindExternalSystemAnyDomain(std::string_view name) const {
    return FindAcross<model::ExternalSystemView, 1>({name});
  }
  // Parent: the found document's scope bounded context.
  std::optional<Found<model::AggregateView>> FindAggregateInDomain(std::string_view domain,
                                                                   std::string_view name) const {
    return FindAcross<model::AggregateView, 0, 2>({domain, name});
  }
  std::optional<Found<model::DynamicConsistencyBoundaryView>> FindDCBInDomain(std::string_view domain,
                                                                              std::string_view name) const {
    return FindAcross<model::DynamicConsistencyBoundaryView, 0, 2>({domain, name});
  }
  std::optional<Found<model::ReadModelView>> FindReadModelInDomain(std::string_view domain,
                                                                   std::string_view name) const {
    return FindAcross<model::ReadModelView, 0, 2>({domain, name});
  }
  std::optional<Found<model::ActorView>> FindActorInDomain(std::string_view domain, std::string_view name) const {
    return FindAcross<model::ActorView, 0, 2>({domain, name});
  }
  // Parent: the found event's scope aggregate (empty for a free-standing event).
  std::optional<Found<model::EventView>> FindEventInBC(std::string_view domain, std::string_view boundedContext,
                                                       std::string_view name) const {
    return FindAcross<model::EventView, 0, 1, 3>({domain, boundedContext, name});
  }
  // Parent: the found event's scope bounded context.
  std::optional<Found<model::EventView>> FindEventAnyBC(std::string_view domain, std::string_view name) const {
    return FindAcross<model::EventView, 0, 3>({domain, name});
  }
  std::optional<FoundCommand> FindCommandInBC(std::string_view domain, std::string_view boundedContext,
                                              std::string_view name) const;
  // Parent: the found command's scope bounded context.
  std::optional<Found<model::CommandView>> FindCommandAnyBC(std::string_view domain, std::string_view name) const {
    return FindAcross<model::CommandView, 0, 3>({domain, name});
  }

  // The commands whose scope names this dynamic consistency boundary, sorted by
  // name in byte order (by composite key among equal names).
  std::span<const model::CommandView> CommandsTargetingDCB(std::string_view domain, std::string_view boundedContext,
                                                           std::string_view name) const;

  // Whether the bounded context's ubiquitous language has the term (translations
  // and rejected terms do not count).
  bool HasTerm(const model::BoundedContextView& boundedContext, std::string_view term) const;

 private:
  template <class View>
  const auto& Of() const {
    return std::get<PlaceOfKind<View>(static_cast<const LookupKinds*>(nullptr))>(kinds_);
  }
  template <class View, size_t... Places>
  std::optional<Found<View>> FindAcross(const typename PartsIndex<View, Places...>::Key& key) const {
    const MapEntry<View>* entry = std::get<PartsIndex<View, Places...>>(Of<View>().Across).Find(key);
    if (!entry) return std::nullopt;
    return Found<View>{entry->second, PartsOf<View>(*entry).Part[FirstPlaceLeftOut<Places...>()]};
  }

  void IndexCommandsByDCB();
  void IndexTerms();

  const model::ModelMaps& model_;
  LookupKinds kinds_;

  // The commands by (domain, bounded context, dynamic consistency boundary), then
  // by name; where each such key's run of them starts and its length.
  using Key3 = std::tuple<std::string_view, std::string_view, std::string_view>;
  std::vector<model::CommandView> commandsByDCB_;
  absl::flat_hash_map<Key3, std::pair<size_t, size_t>> dcbCommandRuns_;
  // (bounded-context document, term) for every ubiquitous-language term
  using Term = std::pair<const yaml::RawNode*, std::string_view>;
  absl::flat_hash_set<Term> terms_;
};

template <class View>
Candidates Candidates::FromMap(const model::KindMap<View>& map) {
  // The first document (in key order) to carry a name gives its location.
  std::map<std::string_view, ast::Node> first;
  for (const auto& [key, view] : map) {
    ast::Node node = view.Name();
    std::optional<std::string_view> name = node.Text();
    if (name) first.try_emplace(*name, node);
  }
  return Candidates(std::vector<std::pair<std::string_view, ast::Node>>(first.begin(), first.end()));
}

}  // namespace resolver
