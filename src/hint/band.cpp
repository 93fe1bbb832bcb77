#include "hint/band.h"

#include <algorithm>
#include <cstdlib>

#include "msg/format.h"

namespace hint {

std::u32string CodePoints(std::string_view text) {
  std::u32string runes;
  runes.reserve(text.size());
  while (!text.empty()) {
    msg::DecodedRune decoded = msg::DecodeRune(text);
    runes.push_back(decoded.Rune);
    text.remove_prefix(decoded.Size);
  }
  return runes;
}

void Band::Start(int* row) const {
  const int over = bound_ + 1;
  for (int o = 0; o <= 2 * bound_; ++o) {
    int column = o - bound_;
    row[o] = column < 0 ? over : std::min(column, over);
  }
}

int Band::Advance(int* row, int depth, char32_t rune) const {
  const int over = bound_ + 1;
  const int last = 2 * bound_;
  const long length = static_cast<long>(target_.size());
  int least = over;
  // Cells left of the first column stay as they are: above the bound.
  int first = std::max(0, bound_ - depth);
  int left = over;  // the cell before, in this row
  for (int o = first; o <= last; ++o) {
    long column = static_cast<long>(depth) - bound_ + o;
    int value;
    if (column > length) {
      value = over;
    } else if (column == 0) {
      value = std::min(depth, over);
    } else {
      // In place: row[o] is still the previous row's cell diagonally before,
      // row[o + 1] the previous row's cell above.
      int substitution = row[o] + (target_[column - 1] == rune ? 0 : 1);
      int deletion = o < last ? row[o + 1] + 1 : over;
      value = std::min({substitution, deletion, left + 1, over});
    }
    row[o] = value;
    left = value;
    least = std::min(least, value);
  }
  return least;
}

int Band::Reach(const int* row, int depth, size_t shortest, size_t longest) const {
  const int over = bound_ + 1;
  const long length = static_cast<long>(target_.size());
  const long fewest = std::max(0L, static_cast<long>(shortest) - depth);
  const long most = std::max(0L, static_cast<long>(longest) - depth);
  long least = over;
  for (int o = std::max(0, bound_ - depth); o <= 2 * bound_; ++o) {
    long column = static_cast<long>(depth) - bound_ + o;
    if (column > length) break;
    long left = length - column;
    long gap = left < fewest ? fewest - left : left > most ? left - most : 0;
    least = std::min(least, row[o] + gap);
  }
  return static_cast<int>(least);
}

int Band::Distance(const int* row, int depth) const {
  long o = static_cast<long>(target_.size()) - depth + bound_;
  if (o < 0 || o > 2 * static_cast<long>(bound_)) return bound_ + 1;
  return row[o];
}

namespace {

// The distance when it is within `band`, else band + 1.
int DistanceWithin(std::u32string_view a, std::u32string_view b, int band) {
  Band rows(a, band);
  std::vector<int> row(rows.Width());
  rows.Start(row.data());
  for (size_t i = 0; i < b.size(); ++i) {
    if (rows.Advance(row.data(), static_cast<int>(i + 1), b[i]) > band) return band + 1;
  }
  return rows.Distance(row.data(), static_cast<int>(b.size()));
}

}  // namespace

int BoundedDistance(std::u32string_view a, std::u32string_view b, int bound) {
  if (bound < 0) return bound + 1;
  long gap = std::labs(static_cast<long>(a.size()) - static_cast<long>(b.size()));
  if (gap > bound) return bound + 1;
  // No distance exceeds the longer length, so a wider band would measure nothing more.
  const int widest = static_cast<int>(std::min<size_t>(bound, std::max(a.size(), b.size())));
  // A band costs its width in every row, so a narrow one is tried first and
  // widened until it holds the distance: two near texts cost their length, not
  // their length times the bound.
  for (int band = std::min<int>(widest, std::max<long>(gap, 8));; band = std::min(widest, 2 * band)) {
    int distance = DistanceWithin(a, b, band);
    if (distance <= band) return distance;
    if (band == widest) return bound + 1;
  }
}

}  // namespace hint
