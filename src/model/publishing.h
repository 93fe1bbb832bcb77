#pragma once
// Who may publish what, indexed once per model. A command may publish an event of
// its own domain and bounded context and, when it belongs to an aggregate, of that
// aggregate only (CommandMayPublish). So the commands that list an event name under
// `publishes`, and the events that bear a name, are filed under domain, bounded
// context and aggregate (empty for none): an event's publishers are the commands
// filed under its own aggregate and those filed without one, and a command's event
// is one entry. Nothing walks the commands or events of a bounded context.

#include <cstddef>
#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

#include <absl/container/flat_hash_map.h>

#include "model/kind_map.h"
#include "model/views.h"

namespace model {

class PublishingIndex {
 public:
  // The index of no commands and no events.
  PublishingIndex() = default;
  // The index keeps views of the maps' documents and texts read from them, all
  // pointing into the parsed trees, never into the maps: the trees must outlive
  // the index, the maps need not.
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
  // Domain, bounded context, aggregate (empty for none) and name, as scope texts
  // and the name text give them.
  using AggregateName = std::tuple<std::string_view, std::string_view, std::string_view, std::string_view>;
  // Domain, bounded context and name.
  using ContextName = std::tuple<std::string_view, std::string_view, std::string_view>;

  // A command with its place in composite-key order, so that the two lists an
  // event's publishers come from merge back into that order.
  struct ListingCommand {
    size_t KeyOrder;
    CommandView Command;
  };

  // The lists of the commands that may publish the event: those filed without
  // aggregate and, for an event of an aggregate, those filed under it. Null for
  // a list that does not exist.
  struct PublisherLists {
    const std::vector<ListingCommand>* WithoutAggregate = nullptr;
    const std::vector<ListingCommand>* OfAggregate = nullptr;
  };
  PublisherLists ListsFor(const EventView& event) const;

  // The commands listing a name, each list in composite-key order.
  absl::flat_hash_map<AggregateName, std::vector<ListingCommand>> listedBy_;
  // The event of each name in each aggregate; free-standing events are not
  // filed here, as only a command of an aggregate looks here, for its own.
  absl::flat_hash_map<AggregateName, EventView> eventOf_;
  // The event with the smallest composite key of each name in a bounded context,
  // whatever its aggregate: the one a command without aggregate publishes.
  absl::flat_hash_map<ContextName, EventView> firstEventNamed_;
};

}  // namespace model
