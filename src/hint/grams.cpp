/*
 * Indexes the texts in two passes over the same grams: the first counts the postings of each key,
 * then each key gets its own slice of one postings vector, and the second pass fills those slices.
 * Of finds a gram's slice and cuts it to a range of lengths by binary search.
 */
#include "hint/grams.h"

#include <algorithm>

namespace hint {

namespace {

// Calls visit(gram, text, position) for every gram of the texts, in `order`.
template <class Visit>
void EachGram(std::span<const std::u32string> texts, std::span<const uint32_t> order, Visit visit) {
  for (uint32_t text : order) {
    std::u32string_view runes = texts[text];
    for (size_t q = GramIndex::kShortest; q <= GramIndex::kLongest; ++q) {
      for (size_t at = 0; at + q <= runes.size(); ++at) visit(runes.substr(at, q), text, static_cast<uint32_t>(at));
    }
  }
}

}  // namespace

uint64_t GramIndex::KeyOf(std::u32string_view gram) {
  uint64_t key = 0;
  for (char32_t rune : gram) key = (key << 21) | rune;
  // Three code points fill bits 0 to 62, so bit 63 is free to mark the two-point keys.
  return gram.size() == 2 ? key | (uint64_t{1} << 63) : key;
}

GramIndex::GramIndex(std::span<const std::u32string> texts, std::span<const uint32_t> order) {
  absl::flat_hash_map<uint64_t, uint32_t> counts;
  EachGram(texts, order, [&](std::u32string_view gram, uint32_t, uint32_t) { ++counts[KeyOf(gram)]; });
  ranges_.reserve(counts.size());
  uint32_t at = 0;
  for (const auto& [key, count] : counts) {
    // Both ends start at the slice's start. The second pass moves the end forward until it reaches
    // at + count.
    ranges_.emplace(key, std::pair<uint32_t, uint32_t>(at, at));
    at += count;
  }
  postings_.resize(at);
  // Filled in the order of the texts, so each gram's postings go by length.
  EachGram(texts, order, [&](std::u32string_view gram, uint32_t text, uint32_t position) {
    // The lookup always succeeds, because the first pass counted these same grams.
    uint32_t& end = ranges_.find(KeyOf(gram))->second.second;
    postings_[end++] = {static_cast<uint32_t>(texts[text].size()), text, position};
  });
}

std::span<const GramIndex::Posting> GramIndex::Of(std::u32string_view gram, size_t shortest, size_t longest) const {
  auto it = ranges_.find(KeyOf(gram));
  if (it == ranges_.end()) return {};
  std::span<const Posting> all(postings_.data() + it->second.first, it->second.second - it->second.first);
  // Both searches need each slice sorted by Length, which holds only when `order` goes from
  // shortest to longest.
  auto from = std::lower_bound(all.begin(), all.end(), shortest,
                               [](const Posting& p, size_t length) { return p.Length < length; });
  auto to =
      std::upper_bound(from, all.end(), longest, [](size_t length, const Posting& p) { return length < p.Length; });
  return {from, to};
}

}  // namespace hint
