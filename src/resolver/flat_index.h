#pragma once
// An index filled once and then only read, without a heap node per entry: the
// entries sit in one vector in the order they were added, and an
// open-addressing table of their places finds them. Each slot keeps half of its
// entry's hash as well, so that other entries are passed over without
// comparing keys, and so that growing the table needs no key.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace resolver {

template <class Entry>
class FlatIndex {
 public:
  // Room for `count` entries without growing; drops every entry.
  void Reserve(size_t count) {
    entries_.clear();
    entries_.reserve(count);
    slots_.assign(SlotsFor(count), Slot{});
  }

  // Adds `entry` under `hash` unless an entry for which same(entry) holds is
  // there already: the first added wins. The entry kept, and whether it is `entry`.
  template <class Same>
  std::pair<const Entry*, bool> Add(size_t hash, Entry entry, Same same) {
    if (slots_.size() < SlotsFor(entries_.size() + 1)) Grow();
    uint32_t half = Half(hash);
    size_t mask = slots_.size() - 1;
    for (size_t i = half & mask;; i = (i + 1) & mask) {
      Slot& slot = slots_[i];
      if (slot.Place == 0) {
        entries_.push_back(std::move(entry));
        slot = {static_cast<uint32_t>(entries_.size()), half};
        return {&entries_.back(), true};
      }
      if (slot.Hash == half && same(entries_[slot.Place - 1])) return {&entries_[slot.Place - 1], false};
    }
  }

  // The entry under `hash` for which same(entry) holds; null when there is none.
  template <class Same>
  const Entry* Find(size_t hash, Same same) const {
    if (entries_.empty()) return nullptr;
    uint32_t half = Half(hash);
    size_t mask = slots_.size() - 1;
    for (size_t i = half & mask;; i = (i + 1) & mask) {
      const Slot& slot = slots_[i];
      if (slot.Place == 0) return nullptr;
      if (slot.Hash == half && same(entries_[slot.Place - 1])) return &entries_[slot.Place - 1];
    }
  }

  // Every entry, in the order added.
  std::span<const Entry> Entries() const { return entries_; }

 private:
  struct Slot {
    uint32_t Place = 0;  // the entry's place plus one; 0 for a free slot
    uint32_t Hash = 0;
  };

  // At most three slots in four in use, so that a probe ends soon.
  static size_t SlotsFor(size_t count) {
    size_t slots = 16;
    while (slots * 3 < count * 4) slots *= 2;
    return slots;
  }
  static uint32_t Half(size_t hash) {
    uint64_t wide = hash;
    return static_cast<uint32_t>(wide ^ (wide >> 32));
  }

  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max<size_t>(16, old.size() * 2), Slot{});
    size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.Place == 0) continue;
      size_t i = slot.Hash & mask;
      while (slots_[i].Place != 0) i = (i + 1) & mask;
      slots_[i] = slot;
    }
  }

  std::vector<Entry> entries_;
  std::vector<Slot> slots_;
};

}  // namespace resolver
