#pragma once
// Who may publish what, indexed once per model: the commands that list an event
// name under `publishes`, and the events that bear a name, each filed under the
// domain and bounded context it lies in. A command and the event it publishes
// always share both, so finding an event's publishers, or a command's event,
// reads one entry instead of walking the bounded context.

#include <cstddef>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/kind_map.h"
#include "model/views.h"

namespace model {

class PublishingIndex {
 public:
  // The maps must stay as they are while the index is used.
  PublishingIndex(const KindMap<CommandView>& commands, const KindMap<EventView>& events);

  // The commands that list the event under `publishes` and may publish it, each
  // once, by name text and, among equal names, by composite key.
  std::vector<CommandView> PublishersOf(const EventView& event) const;

  // Whether some command lists the event under `publishes` and may publish it.
  bool HasPublisher(const EventView& event) const;

  // The event named eventName that the command may publish with the smallest
  // composite key; nullopt when there is none.
  std::optional<EventView> PublishedEvent(const CommandView& command, std::string_view eventName) const;

 private:
  // A name within one domain and bounded context, as their scope texts give them.
  struct ScopedName {
    std::string_view Domain;
    std::string_view BoundedContext;
    std::string_view Name;
    friend bool operator==(const ScopedName&, const ScopedName&) = default;
  };
  struct ScopedNameHash {
    size_t operator()(const ScopedName& key) const;
  };
  template <class View>
  using ByScopedName = std::unordered_map<ScopedName, std::vector<View>, ScopedNameHash>;

  // The commands that may publish the event among those listing its name.
  template <class Visit>
  void ForEachPublisher(const EventView& event, Visit visit) const;

  // Each list in composite-key order, the order the maps are walked in.
  ByScopedName<CommandView> listedBy_;
  ByScopedName<EventView> eventsNamed_;
};

}  // namespace model
