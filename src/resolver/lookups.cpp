/*
 * Builds the resolver's lookup indexes and the name candidates behind suggestions. The constructor
 * collects one task per index and hands them all to base::RunTasks: the commands by boundary, the
 * ubiquitous terms, and for each kind its whole-key index plus each across-scope index. Each task
 * fills only its own index. Candidates pairs the names with their nodes, and SuggestionMemo keeps,
 * per worker, the suggestions made and the property names of each schema mapping asked.
 */
#include "resolver/lookups.h"

#include <algorithm>
#include <functional>

#include "base/workers.h"

namespace resolver {

namespace {

// Every kind's table built from the one model.
template <class... Kinds>
std::tuple<Kinds...> KindsOf(const model::ModelMaps& model, const std::tuple<Kinds...>*) {
  // Each element of the pack expands to the same model, so every KindLookups in the tuple is
  // constructed from it; the pointer argument only carries the tuple's type.
  return std::tuple<Kinds...>((void(sizeof(Kinds)), model)...);
}

}  // namespace

Candidates::Candidates(const ast::FieldIndex& fields) : Candidates(fields.TextFields()) {}

// names_ owns copies of the names, while places_ keeps each node at the same place, so an index
// from names_ also selects its location.
Candidates::Candidates(const std::vector<std::pair<std::string_view, ast::Node>>& named) {
  std::vector<std::string> names;
  names.reserve(named.size());
  places_.reserve(named.size());
  for (const auto& [name, node] : named) {
    names.emplace_back(name);
    places_.push_back(node);
  }
  names_ = hint::NameIndex(std::move(names));
}

std::optional<Suggestion> Candidates::Suggest(std::string_view target) const {
  std::optional<size_t> best = names_.Best(target);
  if (!best) return std::nullopt;
  return Suggestion{names_.Name(*best), places_[*best].Location()};
}

std::optional<Suggestion> SuggestionMemo::Suggest(const Candidates& candidates, std::string_view target) {
  // Keyed by the Candidates' address, then by target; an empty result is stored too, so a repeated
  // miss also skips the search.
  auto& known = known_[&candidates];
  auto it = known.find(target);
  if (it == known.end()) it = known.emplace(target, candidates.Suggest(target)).first;
  return it->second;
}

std::optional<Suggestion> SuggestionMemo::SuggestField(const ast::Node& properties, std::string_view field) {
  // Keyed by the mapping's raw node, so one schema's Candidates are built on its first missing
  // field and reused for later ones.
  auto it = fieldNames_.find(properties.Raw());
  if (it == fieldNames_.end()) it = fieldNames_.emplace(properties.Raw(), Candidates(fields_.Of(properties))).first;
  return it->second.Suggest(field);
}

Lookups::Lookups(const model::ModelMaps& model, size_t workers)
    : model_(model), kinds_(KindsOf(model, static_cast<const LookupKinds*>(nullptr))) {
  // Each index reads the model and fills only itself, so they are built side by
  // side; the two that read the most first, so that neither starts late.
  std::vector<std::function<void()>> builds = {[&] { IndexCommandsByDCB(); }, [&] { IndexTerms(); }};
  std::apply(
      [&](auto&... kind) {
        auto add = [&](auto& kindLookups) {
          using View = typename std::remove_reference_t<decltype(kindLookups)>::ViewType;
          const model::KindMap<View>& map = model::MapOf<View>(model);
          // Each kind's whole-key index and each of its across-scope indexes is a separate task,
          // so they can be filled at the same time.
          builds.push_back([&] { kindLookups.WholeKey.Build(map); });
          std::apply([&](auto&... index) { (builds.push_back([&] { index.Build(map); }), ...); }, kindLookups.Across);
        };
        (add(kind), ...);
      },
      kinds_);
  base::RunTasks(
      builds.size(), [&](size_t i) { builds[i](); }, workers);
}

void Lookups::IndexCommandsByDCB() {
  // (domain, boundedContext, dynamicConsistencyBoundary) -> its group, in the
  // order first met; each group's commands in key order, with their names.
  absl::flat_hash_map<Key3, size_t> groupOf;
  std::vector<Key3> targets;
  std::vector<std::vector<std::pair<std::string_view, model::CommandView>>> groups;
  for (const auto& entry : model_.Commands) {
    model::KeyParts parts = PartsOf<model::CommandView>(entry);
    // An empty unit is no boundary; else the scope tells whether it is the boundary.
    std::string_view boundary =
        parts.Part[2].empty() ? std::string_view() : entry.second.ScopeParts().DynamicConsistencyBoundary();
    Key3 target{parts.Part[0], parts.Part[1], boundary};
    // A new target gets the next group number (the third distinct target gets 2), and targets
    // records it in first-met order.
    auto [group, added] = groupOf.try_emplace(target, groups.size());
    if (added) {
      targets.push_back(target);
      groups.emplace_back();
    }
    groups[group->second].emplace_back(parts.Part[3], entry.second);
  }
  dcbCommandRuns_.reserve(groups.size());
  commandsByDCB_.reserve(model_.Commands.size());
  for (size_t group = 0; group < groups.size(); ++group) {
    auto& commands = groups[group];
    // Stable, so commands with equal names stay in the map's key order.
    std::stable_sort(commands.begin(), commands.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Each run starts where the previous one ended: groups of 3 and 2 commands give runs (0, 3)
    // and (3, 2) in commandsByDCB_.
    dcbCommandRuns_.try_emplace(targets[group], commandsByDCB_.size(), commands.size());
    for (const auto& command : commands) commandsByDCB_.push_back(command.second);
  }
}

void Lookups::IndexTerms() {
  for (const auto& [key, context] : model_.BoundedContexts) {
    // Terms are keyed by the bounded context document's root node, which HasTerm looks up again; a
    // term without text is not recorded.
    const yaml::RawNode* document = context.Root().Raw();
    for (const model::UbiquitousTermView& item : context.Terms()) {
      std::optional<std::string_view> term = item.Term().Text();
      if (term) terms_.insert({document, *term});
    }
  }
}

std::optional<FoundCommand> Lookups::FindCommandInBC(std::string_view domain, std::string_view boundedContext,
                                                     std::string_view name) const {
  const MapEntry<model::CommandView>* entry =
      std::get<PartsIndex<model::CommandView, 0, 1, 3>>(Of<model::CommandView>().Across)
          .Find({domain, boundedContext, name});
  if (!entry) return std::nullopt;
  model::ScopeView scope = entry->second.ScopeParts();
  return FoundCommand{entry->second, scope.Aggregate(), scope.DynamicConsistencyBoundary()};
}

std::span<const model::CommandView> Lookups::CommandsTargetingDCB(std::string_view domain,
                                                                  std::string_view boundedContext,
                                                                  std::string_view name) const {
  auto run = dcbCommandRuns_.find(Key3{domain, boundedContext, name});
  // An unknown boundary gives an empty span, not an absent value.
  if (run == dcbCommandRuns_.end()) return {};
  return std::span<const model::CommandView>(commandsByDCB_).subspan(run->second.first, run->second.second);
}

bool Lookups::HasTerm(const model::BoundedContextView& boundedContext, std::string_view term) const {
  return terms_.contains({boundedContext.Root().Raw(), term});
}

}  // namespace resolver
