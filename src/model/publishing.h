#pragma once
// Who may publish what, indexed once per model. A command may publish an event of
// its own domain and bounded context and, when it belongs to an aggregate, of that
// aggregate only (CommandMayPublish). So the commands that list an event name under
// `publishes`, and the events that bear a name, are filed under domain, bounded
// context and aggregate (empty for none): an event's publishers are the commands
// filed under its own aggregate and those filed without one, and a command's event
// is one entry. Nothing walks the commands or events of a bounded context.

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <absl/container/flat_hash_map.h>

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
  // The event of each name in each aggregate or, for free-standing events, in
  // the bounded context itself.
  absl::flat_hash_map<AggregateName, EventView> eventOf_;
  // The event with the smallest composite key of each name in a bounded context,
  // whatever its aggregate: the one a command without aggregate publishes.
  absl::flat_hash_map<ContextName, EventView> firstEventNamed_;
};

// The publishing index of one model, built from its maps by the first reader
// that asks, once, however many readers ask at once. It belongs to the model
// whose maps it indexes: it cannot be copied, and it moves with the model (the
// index holds views, not the maps, so it stays true of the moved maps). What is
// moved from is left an index of its own, not yet built, so no two models
// share one and none holds null.
class LazyPublishingIndex {
 public:
  LazyPublishingIndex() : state_(std::make_unique<State>()) {}
  LazyPublishingIndex(LazyPublishingIndex&& other) : state_(std::exchange(other.state_, std::make_unique<State>())) {}
  LazyPublishingIndex& operator=(LazyPublishingIndex&& other) {
    std::unique_ptr<State> fresh = std::make_unique<State>();
    state_ = std::exchange(other.state_, std::move(fresh));
    return *this;
  }

  // The index of the maps, built on the first call. Every call must pass the
  // same maps, and they must not change from the first call on.
  const PublishingIndex& Of(const KindMap<CommandView>& commands, const KindMap<EventView>& events) const;

 private:
  struct State {
    std::once_flag Built;
    std::optional<PublishingIndex> Index;
  };
  std::unique_ptr<State> state_;
};

}  // namespace model
