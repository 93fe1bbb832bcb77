#pragma once
// Where every two and every three neighbouring code points of a set of texts
// stand, with each text's length, so that a search visits only the texts that
// hold a given piece near a given place. Internal to hint.

#include <absl/container/flat_hash_map.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hint {

class GramIndex {
 public:
  static constexpr size_t kShortest = 2;
  static constexpr size_t kLongest = 3;

  struct Posting {
    uint32_t Length;    // of the text, in code points
    uint32_t Text;      // its place among the texts the index was built from
    uint32_t Position;  // of the gram's first code point in the text
  };

  GramIndex() = default;
  // Indexes the texts at the places `order` names, which go from the shortest
  // text to the longest.
  GramIndex(std::span<const std::u32string> texts, std::span<const uint32_t> order);

  // Where `gram` (kShortest to kLongest code points) stands in the texts of
  // `shortest` to `longest` code points, by length.
  std::span<const Posting> Of(std::u32string_view gram, size_t shortest, size_t longest) const;

 private:
  // Code points take 21 bits: three fit in a word, and the top bit tells two from three.
  static uint64_t KeyOf(std::u32string_view gram);

  absl::flat_hash_map<uint64_t, std::pair<uint32_t, uint32_t>> ranges_;  // of postings_, by key
  std::vector<Posting> postings_;
};

}  // namespace hint
