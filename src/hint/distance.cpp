#include "hint/distance.h"

#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "msg/format.h"

namespace hint {

namespace {

// One column step of a word of the table: `vp` and `vn` mark the rows whose
// value is one more or one less than the row above, `eq` the rows whose code
// point is the one read, and `in` is the difference between this column and
// the last in the row above the word. Gives the same difference at the row
// marked by `out`.
int Step(uint64_t& vp, uint64_t& vn, uint64_t eq, int in, uint64_t out) {
  const uint64_t inIsLess = in < 0 ? 1 : 0;
  const uint64_t xv = eq | vn;
  eq |= inIsLess;
  const uint64_t xh = (((eq & vp) + vp) ^ vp) | eq;
  uint64_t hp = vn | ~(xh | vp);
  uint64_t hn = vp & xh;
  const int change = ((hp & out) != 0) - ((hn & out) != 0);
  hp = (hp << 1) | (in > 0 ? 1 : 0);
  hn = (hn << 1) | inIsLess;
  vp = hn | ~(xv | hp);
  vn = hp & xv;
  return change;
}

// The digits, the letters of ASCII in both cases and '-' have a class each;
// the rest share them.
size_t ClassOf(char32_t rune) {
  if (rune >= '0' && rune <= '9') return rune - '0';
  if (rune >= 'a' && rune <= 'z') return 10 + (rune - 'a');
  if (rune >= 'A' && rune <= 'Z') return 36 + (rune - 'A');
  if (rune == '-') return 62;
  return rune % 64;
}

long CeilHalf(long value) { return value >= 0 ? (value + 1) / 2 : -((-value) / 2); }
long FloorHalf(long value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); }

}  // namespace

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

RuneCounts::RuneCounts(std::u32string_view runes) {
  for (char32_t rune : runes) {
    uint8_t& count = counts_[ClassOf(rune)];
    if (count < UINT8_MAX) ++count;
  }
}

int RuneCounts::Bound(const RuneCounts& other) const {
#if defined(__SSE2__)
  // Sixteen classes at a time: the differences that do not go below zero, summed.
  const __m128i zero = _mm_setzero_si128();
  __m128i lacking = zero;
  __m128i extra = zero;
  for (size_t i = 0; i < kClasses; i += 16) {
    const __m128i mine = _mm_loadu_si128(reinterpret_cast<const __m128i*>(counts_.data() + i));
    const __m128i theirs = _mm_loadu_si128(reinterpret_cast<const __m128i*>(other.counts_.data() + i));
    lacking = _mm_add_epi64(lacking, _mm_sad_epu8(_mm_subs_epu8(mine, theirs), zero));
    extra = _mm_add_epi64(extra, _mm_sad_epu8(_mm_subs_epu8(theirs, mine), zero));
  }
  const auto sum = [](__m128i halves) {
    return static_cast<int>(_mm_cvtsi128_si64(halves) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(halves, halves)));
  };
  return std::max(sum(lacking), sum(extra));
#else
  int lacking = 0;
  int extra = 0;
  for (size_t i = 0; i < kClasses; ++i) {
    lacking += counts_[i] > other.counts_[i] ? counts_[i] - other.counts_[i] : 0;
    extra += other.counts_[i] > counts_[i] ? other.counts_[i] - counts_[i] : 0;
  }
  return std::max(lacking, extra);
#endif
}

Pattern::Pattern(std::u32string_view runes)
    : size_(runes.size()), blocks_((size_ + kWordBits - 1) / kWordBits), direct_(kDirectRunes * blocks_) {
  for (size_t i = 0; i < size_; ++i) {
    const size_t block = i / kWordBits;
    const uint64_t bit = uint64_t{1} << (i % kWordBits);
    if (runes[i] < kDirectRunes)
      direct_[runes[i] * blocks_ + block] |= bit;
    else
      others_[OtherKey(block, runes[i])] |= bit;
  }
}

int Pattern::Distance(std::u32string_view text, int bound) const {
  if (bound < 0) return bound + 1;
  if (std::labs(static_cast<long>(size_) - static_cast<long>(text.size())) > bound) return bound + 1;
  if (size_ == 0) return static_cast<int>(text.size());
  return blocks_ == 1 ? DistanceInOneWord(text, bound) : DistanceInBlocks(text, bound);
}

int Pattern::DistanceInOneWord(std::u32string_view text, int bound) const {
  const uint64_t last = uint64_t{1} << (size_ - 1);
  uint64_t vp = ~uint64_t{0};
  uint64_t vn = 0;
  long score = static_cast<long>(size_);
  const long columns = static_cast<long>(text.size());
  for (long j = 0; j < columns; ++j) {
    score += Step(vp, vn, Matches(0, text[j]), 1, last);
    // Each column left can lower the last row by one at the most.
    if (score - (columns - j - 1) > bound) return bound + 1;
  }
  return score <= bound ? static_cast<int>(score) : bound + 1;
}

// Only the cells that a path of cost `bound` or less could pass through are
// measured: with d = row - column and D = rows - columns, such a cell has
// |d| + |D - d| <= bound. Words enter as the band reaches their first row, with
// every row one more than the row above (no less than the true value), and
// leave from the top once all their rows are left of the band or above the
// bound; a word below reads its top as rising by one a column. Values outside
// the band can come out too large, never too small, and every cell of a path
// within the bound keeps its true value, so the last row's is exact whenever
// it is within the bound.
int Pattern::DistanceInBlocks(std::u32string_view text, int bound) const {
  struct Block {
    uint64_t Vp = ~uint64_t{0}, Vn = 0;
    long Score = 0;  // the value at the word's last row
  };
  const long rows = static_cast<long>(size_);
  const long columns = static_cast<long>(text.size());
  const long low = CeilHalf(rows - columns - bound);
  const long high = FloorHalf(rows - columns + bound);
  const size_t lastBlock = blocks_ - 1;
  auto firstRow = [](size_t b) { return static_cast<long>(b * kWordBits) + 1; };
  auto lastRow = [&](size_t b) { return std::min(static_cast<long>((b + 1) * kWordBits), rows); };
  const uint64_t lastRowBit = uint64_t{1} << ((size_ - 1) % kWordBits);

  std::vector<Block> blocks(blocks_);
  size_t first = 0;
  size_t end = 0;  // the words measured are [first, end)
  // Brings in the words the band reaches at `column`, as they stood a column before.
  auto enter = [&](long column) {
    while (end < blocks_ && firstRow(end) <= column + high) {
      long above = end == 0 ? std::max(0L, column - 1) : blocks[end - 1].Score;
      blocks[end].Score = above + (lastRow(end) - firstRow(end) + 1);
      ++end;
    }
  };
  enter(0);
  for (long j = 1; j <= columns; ++j) {
    enter(j);
    const char32_t rune = text[j - 1];
    int in = 1;
    for (size_t b = first; b < end; ++b) {
      Block& block = blocks[b];
      in = Step(block.Vp, block.Vn, Matches(b, rune), in, b == lastBlock ? lastRowBit : uint64_t{1} << 63);
      block.Score += in;
    }
    while (first < end) {
      const long height = lastRow(first) - firstRow(first) + 1;
      const bool leftOfBand = lastRow(first) - j < low;
      const bool aboveBound = blocks[first].Score - (height - 1) > bound;
      if (!leftOfBand && !aboveBound) break;
      ++first;
    }
    // Every row the band reaches is measured, so with no word left no cell of
    // this column lies on a path within the bound.
    if (first == end) return bound + 1;
    if (end == blocks_ && blocks[lastBlock].Score - (columns - j) > bound) return bound + 1;
  }
  const long score = blocks[lastBlock].Score;
  return score <= bound ? static_cast<int>(score) : bound + 1;
}

}  // namespace hint
