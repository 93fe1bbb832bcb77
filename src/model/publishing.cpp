#include "model/publishing.h"

#include <algorithm>
#include <iterator>

namespace model {

PublishingIndex::AggregateName PublishingIndex::KeyOfListing(const Listing& listing) {
  ScopeView scope = listing.Commands.front().Command.ScopeParts();
  return {scope.Domain(), scope.BoundedContext(), scope.Aggregate(), listing.Name};
}

PublishingIndex::AggregateName PublishingIndex::KeyOfEvent(const EventView& event) {
  ScopeView scope = event.ScopeParts();
  return {scope.Domain(), scope.BoundedContext(), scope.Aggregate(), NameText(event)};
}

PublishingIndex::ContextName PublishingIndex::ContextKeyOfEvent(const EventView& event) {
  ScopeView scope = event.ScopeParts();
  return {scope.Domain(), scope.BoundedContext(), NameText(event)};
}

PublishingIndex::PublishingIndex(const KindMap<CommandView>& commands, const KindMap<EventView>& events) {
  // Made at their size at once: a flat table that grows holds its old and new
  // slots together for a moment, and these are built with the whole model in
  // memory, while the reference checks run.
  listedBy_.reserve(commands.size());
  eventOf_.reserve(events.size());
  firstEventNamed_.reserve(events.size());
  std::vector<std::string_view> names;
  size_t keyOrder = 0;
  for (const auto& entry : commands) {
    const CommandView& command = entry.second;
    ScopeView scope = command.ScopeParts();
    // Each command once under each name, however often its list repeats it.
    names.clear();
    for (const ast::Node& item : command.Publishes().Seq())
      if (std::optional<std::string_view> name = item.Text()) names.push_back(*name);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    for (std::string_view name : names) {
      bool added = false;
      auto listed = listedBy_.lazy_emplace(
          AggregateName{scope.Domain(), scope.BoundedContext(), scope.Aggregate(), name}, [&](const auto& make) {
            added = true;
            make(Listing{name, {{keyOrder, command}}});
          });
      if (!added) listed->Commands.push_back({keyOrder, command});
    }
    ++keyOrder;
  }
  // The maps are walked in key order, so the first event filed under a name is
  // the one with the smallest key.
  for (const auto& [key, event] : events) {
    std::optional<std::string_view> name = event.Name().Text();
    if (!name) continue;
    ScopeView scope = event.ScopeParts();
    // Only a command of an aggregate looks up eventOf_, under its own aggregate.
    if (!scope.Aggregate().empty()) eventOf_.insert(event);
    firstEventNamed_.insert(event);
  }
}

PublishingIndex::PublisherLists PublishingIndex::ListsFor(const EventView& event) const {
  PublisherLists lists;
  std::optional<std::string_view> name = event.Name().Text();
  if (!name) return lists;
  ScopeView scope = event.ScopeParts();
  auto find = [&](std::string_view aggregate) -> const std::vector<ListingCommand>* {
    auto listed = listedBy_.find(AggregateName{scope.Domain(), scope.BoundedContext(), aggregate, *name});
    return listed == listedBy_.end() ? nullptr : &listed->Commands;
  };
  lists.WithoutAggregate = find("");
  // A free-standing event has no aggregate a command could be filed under.
  if (!scope.Aggregate().empty()) lists.OfAggregate = find(scope.Aggregate());
  return lists;
}

std::vector<CommandView> PublishingIndex::PublishersOf(const EventView& event) const {
  static const std::vector<ListingCommand> kNone;
  PublisherLists lists = ListsFor(event);
  const std::vector<ListingCommand>& without = lists.WithoutAggregate ? *lists.WithoutAggregate : kNone;
  const std::vector<ListingCommand>& of = lists.OfAggregate ? *lists.OfAggregate : kNone;
  std::vector<ListingCommand> listing;
  listing.reserve(without.size() + of.size());
  std::merge(without.begin(), without.end(), of.begin(), of.end(), std::back_inserter(listing),
             [](const ListingCommand& a, const ListingCommand& b) { return a.KeyOrder < b.KeyOrder; });
  // Stable: among equal names the key order of the merged list stays.
  std::stable_sort(listing.begin(), listing.end(), [](const ListingCommand& a, const ListingCommand& b) {
    return NameText(a.Command) < NameText(b.Command);
  });
  std::vector<CommandView> publishers;
  publishers.reserve(listing.size());
  for (const ListingCommand& listed : listing) publishers.push_back(listed.Command);
  return publishers;
}

bool PublishingIndex::HasPublisher(const EventView& event) const {
  PublisherLists lists = ListsFor(event);
  return lists.WithoutAggregate || lists.OfAggregate;
}

std::optional<EventView> PublishingIndex::PublishedEvent(const CommandView& command, std::string_view eventName) const {
  ScopeView scope = command.ScopeParts();
  if (scope.Aggregate().empty()) {
    auto first = firstEventNamed_.find(ContextName{scope.Domain(), scope.BoundedContext(), eventName});
    if (first == firstEventNamed_.end()) return std::nullopt;
    return *first;
  }
  auto own = eventOf_.find(AggregateName{scope.Domain(), scope.BoundedContext(), scope.Aggregate(), eventName});
  if (own == eventOf_.end()) return std::nullopt;
  return *own;
}

}  // namespace model
