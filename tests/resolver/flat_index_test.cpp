/*
 * Tests FlatIndex, which keeps entries in the order they were added and finds them by a
 * caller-given hash together with an equality predicate. Add returns the kept entry and whether it
 * was new. Find returns a pointer to the entry, or null when none matches.
 */
#include "resolver/flat_index.h"

#include <string>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

namespace {

using Entry = std::pair<std::string, int>;
using resolver::FlatIndex;

// Adds (key, value) under the given hash; the entry kept.
std::pair<const Entry*, bool> Add(FlatIndex<Entry>& index, size_t hash, const std::string& key, int value) {
  // The predicate compares keys, so a second entry with the same hash and key counts as a
  // duplicate.
  return index.Add(hash, {key, value}, [&](const Entry& entry) { return entry.first == key; });
}

const Entry* Find(const FlatIndex<Entry>& index, size_t hash, std::string_view key) {
  return index.Find(hash, [&](const Entry& entry) { return entry.first == key; });
}

TEST(FlatIndex, TheFirstEntryOfAKeyIsKeptAndFound) {
  FlatIndex<Entry> index;
  index.Reserve(2);
  EXPECT_TRUE(Add(index, 7, "a", 1).second);
  // A second Add of the same key keeps the first value and reports that nothing was added.
  auto [kept, added] = Add(index, 7, "a", 2);
  EXPECT_FALSE(added);
  EXPECT_EQ(kept->second, 1);
  ASSERT_NE(Find(index, 7, "a"), nullptr);
  EXPECT_EQ(Find(index, 7, "a")->second, 1);
  // Find needs both the hash and the predicate to match, so the same key under another hash is not
  // found.
  EXPECT_EQ(Find(index, 8, "a"), nullptr);  // another hash is another key
  EXPECT_EQ(Find(index, 7, "b"), nullptr);
  EXPECT_EQ(index.Entries().size(), 1u);
}

TEST(FlatIndex, KeysSharingAHashOrASlotAreTold) {
  FlatIndex<Entry> index;
  // Equal hashes, and hashes equal in every bit a small table looks at.
  const std::pair<size_t, std::string> keys[] = {{1, "a"}, {1, "b"}, {1 + (size_t{1} << 40), "c"}, {17, "d"}};
  for (size_t i = 0; i < std::size(keys); ++i) EXPECT_TRUE(Add(index, keys[i].first, keys[i].second, int(i)).second);
  for (size_t i = 0; i < std::size(keys); ++i) {
    const Entry* found = Find(index, keys[i].first, keys[i].second);
    ASSERT_NE(found, nullptr) << keys[i].second;
    EXPECT_EQ(found->second, int(i));
  }
}

TEST(FlatIndex, GrowsPastWhatWasReservedAndKeepsTheOrderAdded) {
  FlatIndex<Entry> index;
  // Find on an index with no entries and no reserved space returns null.
  EXPECT_EQ(Find(index, 0, "0"), nullptr);  // nothing reserved, nothing added
  index.Reserve(3);
  // Reserve(3) is far below the 500 distinct keys, so the index must grow. Every key is added
  // twice, and the second Add of each is refused.
  for (int i = 0; i < 1000; ++i)
    Add(index, std::hash<std::string>()(std::to_string(i % 500)), std::to_string(i % 500), i);
  ASSERT_EQ(index.Entries().size(), 500u);
  for (int i = 0; i < 500; ++i) {
    // Entries keep their first-add order across growth, so entry i holds value i from the first
    // round.
    EXPECT_EQ(index.Entries()[i].second, i);
    const Entry* found = Find(index, std::hash<std::string>()(std::to_string(i)), std::to_string(i));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->second, i);
  }
  EXPECT_EQ(Find(index, std::hash<std::string>()("500"), "500"), nullptr);
}

}  // namespace
