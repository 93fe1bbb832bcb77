#pragma once
// The edit-distance table cut down to what a bounded search needs: only the
// cells within `bound` of the diagonal, and every value above the bound kept as
// bound + 1. A cell farther off the diagonal than the bound is farther than the
// bound, so nothing the search could accept is lost. Internal to hint.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace hint {

// Code points of a text; an invalid UTF-8 byte is one replacement character.
std::u32string CodePoints(std::string_view text);

// The largest distance worth suggesting for a target of this many code points.
inline int ThresholdOf(size_t codePoints) { return std::max(2, static_cast<int>(codePoints / 3)); }

// The rows of the table between a fixed target and a text read one code point
// at a time. A row is Width() cells: cell o of the row at depth i (code points of
// the text read) holds the distance to the target's first i - Bound() + o code
// points.
class Band {
 public:
  Band(std::u32string_view target, int bound) : target_(target), bound_(bound) {}

  int Bound() const { return bound_; }
  size_t Width() const { return 2 * static_cast<size_t>(bound_) + 1; }

  // The row of the empty text.
  void Start(int* row) const;
  // Moves `row` from depth - 1 to depth by reading `rune`; gives the row's least
  // value, which no longer text can go below.
  int Advance(int* row, int depth, char32_t rune) const;
  // The least distance a text could reach that goes on from the one read (depth
  // code points) to a length between `shortest` and `longest`: a cell of the row
  // and the difference between what is left of the target and of the text.
  int Reach(const int* row, int depth, size_t shortest, size_t longest) const;
  // The distance from the text read (depth code points) to the whole target;
  // Bound() + 1 when it is larger.
  int Distance(const int* row, int depth) const;

 private:
  std::u32string_view target_;
  int bound_;
};

// The distance between a and b when it is at most `bound`, else bound + 1.
int BoundedDistance(std::u32string_view a, std::u32string_view b, int bound);

}  // namespace hint
