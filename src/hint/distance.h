#pragma once
// The edit distance under a bound, by Myers' bit-vector method: a machine word
// holds the differences between 64 neighbouring cells of a column of the
// table, so reading one code point of the text costs one word operation for
// every 64 code points of the pattern. Internal to hint.

#include <absl/container/flat_hash_map.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hint {

// Code points of a text; an invalid UTF-8 byte is one replacement character.
std::u32string CodePoints(std::string_view text);

// The largest distance worth suggesting for a target of this many code points.
inline int ThresholdOf(size_t codePoints) { return std::max(2, static_cast<int>(codePoints / 3)); }

// A text to measure many others against, with the rows where each of its code
// points stands kept as bits, 64 rows to a word.
class Pattern {
 public:
  explicit Pattern(std::u32string_view runes);

  size_t Size() const { return size_; }
  // The distance between the pattern and `text` when it is at most `bound`,
  // else bound + 1.
  int Distance(std::u32string_view text, int bound) const;

 private:
  static constexpr size_t kWordBits = 64;
  static constexpr char32_t kDirectRunes = 128;

  // The rows of word `block` that hold `rune`, one bit a row.
  uint64_t Matches(size_t block, char32_t rune) const {
    if (rune < kDirectRunes) return direct_[rune * blocks_ + block];
    if (others_.empty()) return 0;
    auto it = others_.find(OtherKey(block, rune));
    return it == others_.end() ? 0 : it->second;
  }
  static uint64_t OtherKey(size_t block, char32_t rune) { return (uint64_t{block} << 21) | rune; }

  int DistanceInOneWord(std::u32string_view text, int bound) const;
  int DistanceInBlocks(std::u32string_view text, int bound) const;

  size_t size_;
  size_t blocks_;
  std::vector<uint64_t> direct_;                    // of the runes below 128: [rune * blocks_ + block]
  absl::flat_hash_map<uint64_t, uint64_t> others_;  // of the rest, by OtherKey
};

// How many code points of each of 64 classes a text holds, each count at most
// 255: a text that lacks n of another's code points is at least n edits from it,
// and a count that sums some code points or stops at 255 lacks no more.
class RuneCounts {
 public:
  RuneCounts() = default;
  explicit RuneCounts(std::u32string_view runes);

  // No more than the distance between the two texts.
  int Bound(const RuneCounts& other) const;

 private:
  static constexpr size_t kClasses = 64;
  std::array<uint8_t, kClasses> counts_{};
};

}  // namespace hint
