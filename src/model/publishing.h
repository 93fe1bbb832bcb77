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

#include <absl/container/flat_hash_set.h>
#include <absl/hash/hash.h>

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

  // Entries found by a key read from the entry itself, so that a slot holds the
  // entry alone: a key of texts would be several times its size, and the index
  // is built with the whole model in memory. KeyOf reads the entry's documents,
  // which the trees keep, so entries and keys stay valid as the index moves.
  template <class Entry, class Key, Key (*KeyOf)(const Entry&)>
  struct ByKey {
    using is_transparent = void;
    size_t operator()(const Entry& entry) const { return absl::Hash<Key>()(KeyOf(entry)); }
    size_t operator()(const Key& key) const { return absl::Hash<Key>()(key); }
    bool operator()(const Entry& a, const Entry& b) const { return KeyOf(a) == KeyOf(b); }
    bool operator()(const Entry& a, const Key& key) const { return KeyOf(a) == key; }
    bool operator()(const Key& key, const Entry& a) const { return KeyOf(a) == key; }
  };
  template <class Entry, class Key, Key (*KeyOf)(const Entry&)>
  using SetByKey = absl::flat_hash_set<Entry, ByKey<Entry, Key, KeyOf>, ByKey<Entry, Key, KeyOf>>;

  // The commands of one scope that list one name, in composite-key order; never
  // empty. The list grows while the index is built, which changes neither its
  // first command nor the name, all the key is read from.
  struct Listing {
    std::string_view Name;
    mutable std::vector<ListingCommand> Commands;
  };
  static AggregateName KeyOfListing(const Listing& listing);
  static AggregateName KeyOfEvent(const EventView& event);
  static ContextName ContextKeyOfEvent(const EventView& event);

  // The commands listing a name, under the scope of the commands.
  SetByKey<Listing, AggregateName, KeyOfListing> listedBy_;
  // The event of each name in each aggregate; free-standing events are not
  // filed here, as only a command of an aggregate looks here, for its own.
  SetByKey<EventView, AggregateName, KeyOfEvent> eventOf_;
  // The event with the smallest composite key of each name in a bounded context,
  // whatever its aggregate: the one a command without aggregate publishes.
  SetByKey<EventView, ContextName, ContextKeyOfEvent> firstEventNamed_;
};

}  // namespace model
