#include "model/publishing.h"

#include <algorithm>

#include "base/hash.h"
#include "model/model.h"

namespace model {

size_t PublishingIndex::ScopedNameHash::operator()(const ScopedName& key) const {
  return base::HashTexts(key.Domain, key.BoundedContext, key.Name);
}

PublishingIndex::PublishingIndex(const KindMap<CommandView>& commands, const KindMap<EventView>& events) {
  std::vector<std::string_view> names;
  for (const auto& [key, command] : commands) {
    ScopeView scope = command.ScopeParts();
    // Each command once under each name, however often its list repeats it.
    names.clear();
    for (const ast::Node& item : command.Publishes().Seq())
      if (std::optional<std::string_view> name = item.Text()) names.push_back(*name);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    for (std::string_view name : names) listedBy_[{scope.Domain(), scope.BoundedContext(), name}].push_back(command);
  }
  for (const auto& [key, event] : events) {
    std::optional<std::string_view> name = event.Name().Text();
    if (!name) continue;
    ScopeView scope = event.ScopeParts();
    eventsNamed_[{scope.Domain(), scope.BoundedContext(), *name}].push_back(event);
  }
}

template <class Visit>
void PublishingIndex::ForEachPublisher(const EventView& event, Visit visit) const {
  std::optional<std::string_view> name = event.Name().Text();
  if (!name) return;
  ScopeView scope = event.ScopeParts();
  auto listed = listedBy_.find({scope.Domain(), scope.BoundedContext(), *name});
  if (listed == listedBy_.end()) return;
  for (const CommandView& command : listed->second)
    if (CommandMayPublish(command, event) && !visit(command)) return;
}

std::vector<CommandView> PublishingIndex::PublishersOf(const EventView& event) const {
  std::vector<CommandView> publishers;
  ForEachPublisher(event, [&](const CommandView& command) {
    publishers.push_back(command);
    return true;
  });
  // Stable: among equal names the key order of the list stays.
  std::stable_sort(publishers.begin(), publishers.end(),
                   [](const CommandView& a, const CommandView& b) { return NameText(a) < NameText(b); });
  return publishers;
}

bool PublishingIndex::HasPublisher(const EventView& event) const {
  bool found = false;
  ForEachPublisher(event, [&](const CommandView&) {
    found = true;
    return false;
  });
  return found;
}

std::optional<EventView> PublishingIndex::PublishedEvent(const CommandView& command, std::string_view eventName) const {
  ScopeView scope = command.ScopeParts();
  auto named = eventsNamed_.find({scope.Domain(), scope.BoundedContext(), eventName});
  if (named == eventsNamed_.end()) return std::nullopt;
  for (const EventView& event : named->second)
    if (CommandMayPublish(command, event)) return event;
  return std::nullopt;
}

}  // namespace model
