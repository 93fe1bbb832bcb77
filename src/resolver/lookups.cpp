#include "resolver/lookups.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include "base/workers.h"
#include "hint/hint.h"
#include "msg/format.h"

namespace resolver {

namespace {

// Counted as hint counts them: an invalid byte is one replacement character.
int CodePointCount(std::string_view text) { return static_cast<int>(msg::RuneCount(text)); }

using model::NameText;

// try_emplace keeps the first entry, and the maps are walked in key order: so
// every lookup gives the document with the smallest composite key.
template <class View, class Index, class MakeKey>
void IndexByScope(const model::KindMap<View>& map, Index& index,
                  std::string_view (model::ScopeView::*parentPart)() const, MakeKey makeKey) {
  index.reserve(map.size());
  for (const auto& [key, view] : map) {
    std::string_view parent = (view.ScopeParts().*parentPart)();
    index.try_emplace(makeKey(view), Found<View>{view, parent});
  }
}

template <class Index, class Key>
auto FindIn(const Index& index, const Key& key) -> std::optional<typename Index::mapped_type> {
  auto it = index.find(key);
  if (it == index.end()) return std::nullopt;
  return it->second;
}

}  // namespace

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
  Candidates candidates;
  candidates.names_.reserve(first.size());
  candidates.locations_.reserve(first.size());
  for (auto& [name, location] : first) {
    candidates.byLength_[CodePointCount(name)].push_back(candidates.names_.size());
    candidates.names_.emplace_back(name);
    candidates.locations_.push_back(std::move(location));
  }
  return candidates;
}

std::optional<Suggestion> Candidates::Suggest(std::string_view target) const {
  // Leaving out names beyond the threshold by length alone changes nothing: the
  // closest name, the earliest among equals, is among those kept whenever it is
  // close enough, and so is the target itself.
  int threshold = hint::SuggestionThreshold(target);
  int length = CodePointCount(target);
  std::vector<size_t> near;
  for (auto it = byLength_.lower_bound(length - threshold); it != byLength_.end() && it->first <= length + threshold;
       ++it)
    near.insert(near.end(), it->second.begin(), it->second.end());
  std::sort(near.begin(), near.end());  // back to byte order of the names
  std::vector<std::string_view> names;
  names.reserve(near.size());
  for (size_t index : near) names.push_back(names_[index]);

  std::optional<Suggestion> suggestion;
  if (std::optional<std::string> best = hint::Best(target, std::span<const std::string_view>(names))) {
    // names_ is sorted, so the chosen name's location is found by bisection.
    auto it = std::lower_bound(names_.begin(), names_.end(), *best);
    suggestion = Suggestion{*best, locations_[it - names_.begin()]};
  }
  return suggestion;
}

std::optional<Suggestion> SuggestionMemo::Suggest(const Candidates& candidates, std::string_view target) {
  auto& known = known_[&candidates];
  auto it = known.find(std::string(target));
  if (it == known.end()) it = known.emplace(std::string(target), candidates.Suggest(target)).first;
  return it->second;
}

Lookups::Lookups(const model::Model& model, size_t workers) : model_(model) {
  auto byName = [](const auto& view) { return NameText(view); };
  auto byDomain = [](const auto& view) { return Key2{view.ScopeParts().Domain(), NameText(view)}; };
  auto byContext = [](const auto& view) {
    model::ScopeView scope = view.ScopeParts();
    return Key3{scope.Domain(), scope.BoundedContext(), NameText(view)};
  };
  using model::ScopeView;
  // Each index reads the model and fills only itself, so they are built side by side.
  const std::function<void()> builds[] = {
      [&] { domainNames_ = Candidates::FromMap(model.Domains); },
      [&] { boundedContextNames_ = Candidates::FromMap(model.BoundedContexts); },
      [&] { aggregateNames_ = Candidates::FromMap(model.Aggregates); },
      [&] { dcbNames_ = Candidates::FromMap(model.DynamicConsistencyBoundaries); },
      [&] { readModelNames_ = Candidates::FromMap(model.ReadModels); },
      [&] { actorNames_ = Candidates::FromMap(model.Actors); },
      [&] { eventNames_ = Candidates::FromMap(model.Events); },
      [&] { commandNames_ = Candidates::FromMap(model.Commands); },
      [&] { externalSystemNames_ = Candidates::FromMap(model.ExternalSystems); },
      [&] { IndexByScope(model.BoundedContexts, boundedContextsByName_, &ScopeView::Domain, byName); },
      [&] { IndexByScope(model.ExternalSystems, externalSystemsByName_, &ScopeView::Domain, byName); },
      [&] { IndexByScope(model.Aggregates, aggregatesByDomain_, &ScopeView::BoundedContext, byDomain); },
      [&] { IndexByScope(model.DynamicConsistencyBoundaries, dcbsByDomain_, &ScopeView::BoundedContext, byDomain); },
      [&] { IndexByScope(model.ReadModels, readModelsByDomain_, &ScopeView::BoundedContext, byDomain); },
      [&] { IndexByScope(model.Actors, actorsByDomain_, &ScopeView::BoundedContext, byDomain); },
      [&] { IndexByScope(model.Events, eventsByBC_, &ScopeView::Aggregate, byContext); },
      [&] { IndexByScope(model.Events, eventsByDomain_, &ScopeView::BoundedContext, byDomain); },
      [&] { IndexByScope(model.Commands, commandsByDomain_, &ScopeView::BoundedContext, byDomain); },
      [&] { IndexCommandsByBC(); },
      [&] { IndexCommandsByDCB(); },
      [&] { IndexTerms(); },
  };
  base::RunTasks(
      std::size(builds), [&](size_t i) { builds[i](); }, workers);
}

void Lookups::IndexCommandsByBC() {
  commandsByBC_.reserve(model_.Commands.size());
  for (const auto& [key, command] : model_.Commands) {
    model::ScopeView scope = command.ScopeParts();
    commandsByBC_.try_emplace(Key3{scope.Domain(), scope.BoundedContext(), NameText(command)},
                              FoundCommand{command, scope.Aggregate(), scope.DynamicConsistencyBoundary()});
  }
}

void Lookups::IndexCommandsByDCB() {
  for (const auto& [key, command] : model_.Commands) {
    model::ScopeView scope = command.ScopeParts();
    commandsByDCB_[Key3{scope.Domain(), scope.BoundedContext(), scope.DynamicConsistencyBoundary()}].push_back(command);
  }
  for (auto& [key, commands] : commandsByDCB_) {
    std::stable_sort(commands.begin(), commands.end(), [](const model::CommandView& a, const model::CommandView& b) {
      return NameText(a) < NameText(b);
    });
  }
}

void Lookups::IndexTerms() {
  for (const auto& [key, context] : model_.BoundedContexts) {
    auto& terms = termsByBoundedContext_[context.Root().Raw()];
    for (const model::UbiquitousTermView& item : context.Terms()) {
      std::optional<std::string_view> term = item.Term().Text();
      if (term) terms.insert(*term);
    }
  }
}

std::optional<Found<model::BoundedContextView>> Lookups::FindBoundedContextAnyDomain(std::string_view name) const {
  return FindIn(boundedContextsByName_, name);
}
std::optional<Found<model::ExternalSystemView>> Lookups::FindExternalSystemAnyDomain(std::string_view name) const {
  return FindIn(externalSystemsByName_, name);
}
std::optional<Found<model::AggregateView>> Lookups::FindAggregateInDomain(std::string_view domain,
                                                                          std::string_view name) const {
  return FindIn(aggregatesByDomain_, Key2{domain, name});
}
std::optional<Found<model::DynamicConsistencyBoundaryView>> Lookups::FindDCBInDomain(std::string_view domain,
                                                                                     std::string_view name) const {
  return FindIn(dcbsByDomain_, Key2{domain, name});
}
std::optional<Found<model::ReadModelView>> Lookups::FindReadModelInDomain(std::string_view domain,
                                                                          std::string_view name) const {
  return FindIn(readModelsByDomain_, Key2{domain, name});
}
std::optional<Found<model::ActorView>> Lookups::FindActorInDomain(std::string_view domain,
                                                                  std::string_view name) const {
  return FindIn(actorsByDomain_, Key2{domain, name});
}
std::optional<Found<model::EventView>> Lookups::FindEventInBC(std::string_view domain, std::string_view boundedContext,
                                                              std::string_view name) const {
  return FindIn(eventsByBC_, Key3{domain, boundedContext, name});
}
std::optional<Found<model::EventView>> Lookups::FindEventAnyBC(std::string_view domain, std::string_view name) const {
  return FindIn(eventsByDomain_, Key2{domain, name});
}
std::optional<FoundCommand> Lookups::FindCommandInBC(std::string_view domain, std::string_view boundedContext,
                                                     std::string_view name) const {
  return FindIn(commandsByBC_, Key3{domain, boundedContext, name});
}
std::optional<Found<model::CommandView>> Lookups::FindCommandAnyBC(std::string_view domain,
                                                                   std::string_view name) const {
  return FindIn(commandsByDomain_, Key2{domain, name});
}

const std::vector<model::CommandView>& Lookups::CommandsTargetingDCB(std::string_view domain,
                                                                     std::string_view boundedContext,
                                                                     std::string_view name) const {
  static const std::vector<model::CommandView> kNone;
  auto it = commandsByDCB_.find(Key3{domain, boundedContext, name});
  return it == commandsByDCB_.end() ? kNone : it->second;
}

bool Lookups::HasTerm(const model::BoundedContextView& boundedContext, std::string_view term) const {
  auto it = termsByBoundedContext_.find(boundedContext.Root().Raw());
  return it != termsByBoundedContext_.end() && it->second.contains(term);
}

}  // namespace resolver
