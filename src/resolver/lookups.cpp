#include "resolver/lookups.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>

#include "base/hash.h"
#include "base/workers.h"
#include "model/kinds.h"

namespace resolver {

namespace {

using model::NameText;

template <size_t N>
size_t HashKey(const std::array<std::string_view, N>& key) {
  return std::apply([](const auto&... part) { return base::HashTexts(part...); }, key);
}

using model::KeyParts;

// The parts of a filed document's key. A key holding exactly the separators of
// the join splits one way only, into the very texts it was joined from; a key
// with a "/" inside a part is read again from the document.
KeyParts PartsOf(std::string_view key, const model::DocumentViewBase& view, model::KeyShape shape) {
  KeyParts parts;
  parts.Count = model::KeyPartCount(shape);
  if (static_cast<size_t>(std::count(key.begin(), key.end(), '/')) == parts.Count - 1) {
    for (size_t i = 0; i + 1 < parts.Count; ++i) {
      size_t slash = key.find('/');
      parts.Part[i] = key.substr(0, slash);
      key.remove_prefix(slash + 1);
    }
    parts.Part[parts.Count - 1] = key;
    return parts;
  }
  // Only documents of the core kinds are filed in the maps indexed here.
  return *model::CoreKeyParts(shape, NameText(view), view.ScopeParts().Root());
}

template <class View>
KeyParts PartsOf(std::string_view key, const View& view) {
  return PartsOf(key, view, model::RowOf<View>().Shape);
}

// The parts joined by "/" in a buffer of the calling thread, valid until its next call.
std::string_view JoinedKey(std::initializer_list<std::string_view> parts) {
  thread_local std::string buffer;
  model::JoinKey(buffer, std::span<const std::string_view>(parts.begin(), parts.size()));
  return buffer;
}

}  // namespace

template <class View>
void KeyIndex<View>::Build(const model::KindMap<View>& map) {
  index_.Reserve(map.size());
  for (const auto& entry : map) {
    // Keys of a map are distinct.
    index_.Add(std::hash<std::string_view>()(entry.first), &entry, [](const auto*) { return false; });
  }
}

template <class View>
std::optional<View> KeyIndex<View>::Find(std::initializer_list<std::string_view> parts) const {
  std::string_view key = JoinedKey(parts);
  const auto* const* found =
      index_.Find(std::hash<std::string_view>()(key), [&](const auto* entry) { return entry->first == key; });
  if (!found) return std::nullopt;
  return (*found)->second;
}

template <class View, size_t N>
typename ScopeIndex<View, N>::Key ScopeIndex<View, N>::KeyOf(const MapEntry<View>& entry) const {
  KeyParts parts = PartsOf(entry.first, entry.second);
  Key key;
  for (size_t i = 0; i < N; ++i) key[i] = parts.Part[keyOf_[i]];
  return key;
}

// Walked in key order, and the first added wins: so every lookup gives the
// document with the smallest composite key.
template <class View, size_t N>
void ScopeIndex<View, N>::Build(const model::KindMap<View>& map) {
  index_.Reserve(map.size());
  for (const auto& entry : map) {
    Key key = KeyOf(entry);
    index_.Add(HashKey(key), &entry, [&](const MapEntry<View>* other) { return KeyOf(*other) == key; });
  }
}

template <class View, size_t N>
const MapEntry<View>* ScopeIndex<View, N>::Find(const Key& key) const {
  const MapEntry<View>* const* found =
      index_.Find(HashKey(key), [&](const MapEntry<View>* entry) { return KeyOf(*entry) == key; });
  return found ? *found : nullptr;
}

template <class View, size_t N>
std::optional<Found<View>> ScopeIndex<View, N>::FindWithParent(const Key& key, size_t parentOf) const {
  const MapEntry<View>* entry = Find(key);
  if (!entry) return std::nullopt;
  return Found<View>{entry->second, PartsOf(entry->first, entry->second).Part[parentOf]};
}

template <class View>
Candidates Candidates::FromMap(const model::KindMap<View>& map) {
  // The first document (in key order) to carry a name gives its location.
  std::map<std::string_view, diag::Location> first;
  for (const auto& [key, view] : map) {
    ast::Node node = view.Name();
    std::optional<std::string_view> name = node.Text();
    // The location only for the first: it copies the file's path.
    if (name && !first.contains(*name)) first.emplace(*name, node.Location());
  }
  std::vector<std::string> names;
  names.reserve(first.size());
  Candidates candidates;
  candidates.locations_.reserve(first.size());
  for (auto& [name, location] : first) {
    names.emplace_back(name);
    candidates.locations_.push_back(std::move(location));
  }
  candidates.names_ = hint::NameIndex(std::move(names));
  return candidates;
}

template <class View>
const Candidates& LazyCandidates<View>::Get() const {
  std::call_once(once_, [this] { candidates_ = Candidates::FromMap(map_); });
  return candidates_;
}

// The kinds whose references are suggested a name.
template class LazyCandidates<model::DomainView>;
template class LazyCandidates<model::BoundedContextView>;
template class LazyCandidates<model::AggregateView>;
template class LazyCandidates<model::DynamicConsistencyBoundaryView>;
template class LazyCandidates<model::ReadModelView>;
template class LazyCandidates<model::ActorView>;
template class LazyCandidates<model::EventView>;
template class LazyCandidates<model::CommandView>;
template class LazyCandidates<model::ExternalSystemView>;

std::optional<Suggestion> Candidates::Suggest(std::string_view target) const {
  std::optional<size_t> best = names_.Best(target);
  if (!best) return std::nullopt;
  return Suggestion{names_.Name(*best), locations_[*best]};
}

SchemaFields::SchemaFields(const ast::Node& properties) {
  // Field finds the first pair whose key is a scalar of that text, whatever its
  // tag; only keys that are text are names.
  std::unordered_map<std::string_view, ast::Node> firstValue;
  std::vector<std::string_view> texts;
  for (const ast::MapEntry& entry : properties.Entries()) {
    const yaml::RawNode* key = entry.Key.Raw();
    if (key->Type != yaml::NodeType::kScalar) continue;
    firstValue.try_emplace(entry.Key.Tree()->ScalarText(key), entry.Value);
    if (std::optional<std::string_view> text = entry.Key.Text()) texts.push_back(*text);
  }
  std::sort(texts.begin(), texts.end());
  texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
  values_.reserve(texts.size());
  for (std::string_view text : texts) values_.push_back(firstValue.at(text));
  names_ = hint::NameIndex(std::vector<std::string>(texts.begin(), texts.end()));
}

std::optional<Suggestion> SchemaFields::Suggest(std::string_view field) const {
  std::optional<size_t> best = names_.Best(field);
  if (!best) return std::nullopt;
  return Suggestion{names_.Name(*best), values_[*best].Location()};
}

std::optional<Suggestion> SuggestionMemo::Suggest(const Candidates& candidates, std::string_view target) {
  auto& known = known_[&candidates];
  auto it = known.find(target);
  if (it == known.end()) it = known.emplace(target, candidates.Suggest(target)).first;
  return it->second;
}

std::optional<Suggestion> SuggestionMemo::SuggestField(const ast::Node& properties, std::string_view field) {
  auto it = fields_.find(properties.Raw());
  if (it == fields_.end()) it = fields_.emplace(properties.Raw(), SchemaFields(properties)).first;
  return it->second.Suggest(field);
}

Lookups::Lookups(const model::Model& model, size_t workers)
    : model_(model),
      domainNames_(model.Domains),
      boundedContextNames_(model.BoundedContexts),
      aggregateNames_(model.Aggregates),
      dcbNames_(model.DynamicConsistencyBoundaries),
      readModelNames_(model.ReadModels),
      actorNames_(model.Actors),
      eventNames_(model.Events),
      commandNames_(model.Commands),
      externalSystemNames_(model.ExternalSystems) {
  // Each index reads the model and fills only itself, so they are built side by
  // side; those that read the most first, so that none starts late.
  const std::function<void()> builds[] = {
      [&] { IndexCommandsByDCB(); },
      [&] { commandsByBC_.Build(model.Commands); },
      [&] { commandsByDomain_.Build(model.Commands); },
      [&] { eventsByBC_.Build(model.Events); },
      [&] { eventsByDomain_.Build(model.Events); },
      [&] { IndexTerms(); },
      [&] { domains_.Build(model.Domains); },
      [&] { boundedContexts_.Build(model.BoundedContexts); },
      [&] { aggregates_.Build(model.Aggregates); },
      [&] { dcbs_.Build(model.DynamicConsistencyBoundaries); },
      [&] { commands_.Build(model.Commands); },
      [&] { events_.Build(model.Events); },
      [&] { readModels_.Build(model.ReadModels); },
      [&] { actors_.Build(model.Actors); },
      [&] { externalSystems_.Build(model.ExternalSystems); },
      [&] { boundedContextsByName_.Build(model.BoundedContexts); },
      [&] { externalSystemsByName_.Build(model.ExternalSystems); },
      [&] { aggregatesByDomain_.Build(model.Aggregates); },
      [&] { dcbsByDomain_.Build(model.DynamicConsistencyBoundaries); },
      [&] { readModelsByDomain_.Build(model.ReadModels); },
      [&] { actorsByDomain_.Build(model.Actors); },
  };
  base::RunTasks(
      std::size(builds), [&](size_t i) { builds[i](); }, workers);
}

void Lookups::IndexCommandsByDCB() {
  // (domain, boundedContext, dynamicConsistencyBoundary) -> its group; each
  // group's commands in key order, with their names.
  FlatIndex<std::pair<Key3, size_t>> groupOf;
  std::vector<std::vector<std::pair<std::string_view, model::CommandView>>> groups;
  for (const auto& [key, command] : model_.Commands) {
    KeyParts parts = PartsOf(key, command);
    // An empty unit is no boundary; else the scope tells whether it is the boundary.
    std::string_view boundary =
        parts.Part[2].empty() ? std::string_view() : command.ScopeParts().DynamicConsistencyBoundary();
    Key3 target{parts.Part[0], parts.Part[1], boundary};
    auto [group, added] =
        groupOf.Add(HashKey(target), {target, groups.size()}, [&](const auto& entry) { return entry.first == target; });
    if (added) groups.emplace_back();
    groups[group->second].emplace_back(parts.Part[3], command);
  }
  dcbCommandRuns_.Reserve(groups.size());
  commandsByDCB_.reserve(model_.Commands.size());
  for (const auto& [target, group] : groupOf.Entries()) {
    auto& commands = groups[group];
    std::stable_sort(commands.begin(), commands.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    dcbCommandRuns_.Add(HashKey(target), {target, {commandsByDCB_.size(), commands.size()}},
                        [](const auto&) { return false; });
    for (const auto& command : commands) commandsByDCB_.push_back(command.second);
  }
}

void Lookups::IndexTerms() {
  for (const auto& [key, context] : model_.BoundedContexts) {
    const yaml::RawNode* document = context.Root().Raw();
    for (const model::UbiquitousTermView& item : context.Terms()) {
      std::optional<std::string_view> term = item.Term().Text();
      if (!term) continue;
      std::pair<const yaml::RawNode*, std::string_view> entry{document, *term};
      terms_.Add(base::HashTexts(*term) ^ std::hash<const void*>()(document), entry,
                 [&](const auto& other) { return other == entry; });
    }
  }
}

std::optional<model::DomainView> Lookups::Domain(std::string_view name) const { return domains_.Find({name}); }
std::optional<model::BoundedContextView> Lookups::BoundedContext(std::string_view domain, std::string_view name) const {
  return boundedContexts_.Find({domain, name});
}
std::optional<model::AggregateView> Lookups::Aggregate(std::string_view domain, std::string_view boundedContext,
                                                       std::string_view name) const {
  return aggregates_.Find({domain, boundedContext, name});
}
std::optional<model::DynamicConsistencyBoundaryView> Lookups::DynamicConsistencyBoundary(
    std::string_view domain, std::string_view boundedContext, std::string_view name) const {
  return dcbs_.Find({domain, boundedContext, name});
}
std::optional<model::CommandView> Lookups::Command(std::string_view domain, std::string_view boundedContext,
                                                   std::string_view unit, std::string_view name) const {
  return commands_.Find({domain, boundedContext, unit, name});
}
std::optional<model::EventView> Lookups::Event(std::string_view domain, std::string_view boundedContext,
                                               std::string_view aggregate, std::string_view name) const {
  return events_.Find({domain, boundedContext, aggregate, name});
}
std::optional<model::EventView> Lookups::EventReference(std::string_view domain,
                                                        const model::EventReferenceView& reference) const {
  std::optional<std::string_view> event = reference.Event().Text();
  std::optional<std::string_view> context = reference.BoundedContext().Text();
  if (!event || !context) return std::nullopt;
  return Event(domain, *context, model::TextOf(reference.Aggregate()), *event);
}
std::optional<model::ReadModelView> Lookups::ReadModel(std::string_view domain, std::string_view boundedContext,
                                                       std::string_view name) const {
  return readModels_.Find({domain, boundedContext, name});
}
std::optional<model::ActorView> Lookups::Actor(std::string_view domain, std::string_view boundedContext,
                                               std::string_view name) const {
  return actors_.Find({domain, boundedContext, name});
}
std::optional<model::ExternalSystemView> Lookups::ExternalSystem(std::string_view domain, std::string_view name) const {
  return externalSystems_.Find({domain, name});
}

std::optional<Found<model::BoundedContextView>> Lookups::FindBoundedContextAnyDomain(std::string_view name) const {
  return boundedContextsByName_.FindWithParent({name}, 0);
}
std::optional<Found<model::ExternalSystemView>> Lookups::FindExternalSystemAnyDomain(std::string_view name) const {
  return externalSystemsByName_.FindWithParent({name}, 0);
}
std::optional<Found<model::AggregateView>> Lookups::FindAggregateInDomain(std::string_view domain,
                                                                          std::string_view name) const {
  return aggregatesByDomain_.FindWithParent({domain, name}, 1);
}
std::optional<Found<model::DynamicConsistencyBoundaryView>> Lookups::FindDCBInDomain(std::string_view domain,
                                                                                     std::string_view name) const {
  return dcbsByDomain_.FindWithParent({domain, name}, 1);
}
std::optional<Found<model::ReadModelView>> Lookups::FindReadModelInDomain(std::string_view domain,
                                                                          std::string_view name) const {
  return readModelsByDomain_.FindWithParent({domain, name}, 1);
}
std::optional<Found<model::ActorView>> Lookups::FindActorInDomain(std::string_view domain,
                                                                  std::string_view name) const {
  return actorsByDomain_.FindWithParent({domain, name}, 1);
}
std::optional<Found<model::EventView>> Lookups::FindEventInBC(std::string_view domain, std::string_view boundedContext,
                                                              std::string_view name) const {
  return eventsByBC_.FindWithParent({domain, boundedContext, name}, 2);
}
std::optional<Found<model::EventView>> Lookups::FindEventAnyBC(std::string_view domain, std::string_view name) const {
  return eventsByDomain_.FindWithParent({domain, name}, 1);
}
std::optional<FoundCommand> Lookups::FindCommandInBC(std::string_view domain, std::string_view boundedContext,
                                                     std::string_view name) const {
  const MapEntry<model::CommandView>* entry = commandsByBC_.Find({domain, boundedContext, name});
  if (!entry) return std::nullopt;
  model::ScopeView scope = entry->second.ScopeParts();
  return FoundCommand{entry->second, scope.Aggregate(), scope.DynamicConsistencyBoundary()};
}
std::optional<Found<model::CommandView>> Lookups::FindCommandAnyBC(std::string_view domain,
                                                                   std::string_view name) const {
  return commandsByDomain_.FindWithParent({domain, name}, 1);
}

std::span<const model::CommandView> Lookups::CommandsTargetingDCB(std::string_view domain,
                                                                  std::string_view boundedContext,
                                                                  std::string_view name) const {
  Key3 target{domain, boundedContext, name};
  const auto* run = dcbCommandRuns_.Find(HashKey(target), [&](const auto& entry) { return entry.first == target; });
  if (!run) return {};
  return std::span<const model::CommandView>(commandsByDCB_).subspan(run->second.first, run->second.second);
}

bool Lookups::HasTerm(const model::BoundedContextView& boundedContext, std::string_view term) const {
  std::pair<const yaml::RawNode*, std::string_view> entry{boundedContext.Root().Raw(), term};
  return terms_.Find(base::HashTexts(term) ^ std::hash<const void*>()(entry.first),
                     [&](const auto& other) { return other == entry; }) != nullptr;
}

}  // namespace resolver
