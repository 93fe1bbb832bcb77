#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "hint/distance.h"
#include "hint/grams.h"
#include "hint/hint.h"

namespace hint {

namespace {

constexpr uint32_t kNone = UINT32_MAX;

// Targets up to this many code points choose windows to look their candidates
// up by; a longer one measures every name of a fitting length, as so long a
// name is rare and choosing its windows would cost its length times its bound.
constexpr size_t kFilteredLength = 256;

// A piece of the target and the postings of the texts that hold it.
struct Window {
  size_t Position;
  std::span<const GramIndex::Posting> Holders;
};

// `count` disjoint windows of two or three code points of the target whose
// postings together are fewest; none when the target is too short to hold
// them. Each edit breaks one window at the most, so a text within d edits of
// the target holds count - d of them unbroken.
std::vector<Window> ChooseWindows(const GramIndex& grams, std::u32string_view target, size_t count, size_t shortest,
                                  size_t longest) {
  const size_t length = target.size();
  if (count * GramIndex::kShortest > length) return {};
  constexpr size_t kNever = SIZE_MAX;
  // fewest[c * (length + 1) + i]: the fewest postings of c windows within the
  // first i code points; ending[...]: the size of the window that ends at i in
  // that choice, or 0 when none does.
  const size_t width = length + 1;
  std::vector<size_t> fewest((count + 1) * width, kNever);
  std::vector<uint8_t> ending((count + 1) * width, 0);
  std::fill_n(fewest.begin(), width, 0);
  std::vector<std::span<const GramIndex::Posting>> holders[GramIndex::kLongest + 1];
  for (size_t q = GramIndex::kShortest; q <= GramIndex::kLongest; ++q) {
    holders[q].resize(length);
    for (size_t at = 0; at + q <= length; ++at) holders[q][at] = grams.Of(target.substr(at, q), shortest, longest);
  }
  for (size_t c = 1; c <= count; ++c) {
    for (size_t i = c * GramIndex::kShortest; i <= length; ++i) {
      size_t best = fewest[c * width + i - 1];
      uint8_t size = 0;
      for (size_t q = GramIndex::kShortest; q <= GramIndex::kLongest && q <= i; ++q) {
        size_t before = fewest[(c - 1) * width + i - q];
        if (before == kNever) continue;
        if (size_t total = before + holders[q][i - q].size(); total < best) {
          best = total;
          size = static_cast<uint8_t>(q);
        }
      }
      fewest[c * width + i] = best;
      ending[c * width + i] = size;
    }
  }
  if (fewest[count * width + length] == kNever) return {};
  std::vector<Window> windows;
  for (size_t c = count, i = length; c > 0;) {
    if (uint8_t size = ending[c * width + i]; size == 0) {
      --i;
    } else {
      i -= size;
      --c;
      windows.push_back({i, holders[size][i]});
    }
  }
  std::reverse(windows.begin(), windows.end());
  return windows;
}

// How many of the chosen windows each name holds, for one search at a time on
// each thread: kept between searches so that a search costs the names it
// reaches, not every name of the index.
class WindowTally {
 public:
  void Reserve(size_t texts) {
    if (held_.size() < texts) held_.resize(texts);
  }
  void Count(uint32_t text) {
    if (held_[text]++ == 0) touched_.push_back(text);
  }
  // Visits the texts that hold at least `least` windows, those that hold most
  // first, then forgets every count.
  template <class Visit>
  void EachByHeldFirst(size_t least, Visit visit) {
    reached_.clear();
    for (uint32_t text : touched_) {
      if (held_[text] >= least) reached_.emplace_back(held_[text], text);
      held_[text] = 0;
    }
    touched_.clear();
    std::sort(reached_.begin(), reached_.end(), [](const auto& a, const auto& b) {
      return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    for (const auto& [held, text] : reached_) visit(text, held);
  }

 private:
  std::vector<uint8_t> held_;
  std::vector<uint32_t> touched_;
  std::vector<std::pair<size_t, uint32_t>> reached_;
};

WindowTally& ThreadTally(size_t texts) {
  thread_local WindowTally tally;
  tally.Reserve(texts);
  return tally;
}

// Windows beyond the bound that a name must hold: two, so that a name that
// holds only one piece of the target by chance is not measured.
constexpr size_t kWindowsHeld = 2;

}  // namespace

NameIndex::NameIndex(std::vector<std::string> names) : names_(std::move(names)) {
  std::vector<std::pair<std::u32string, uint32_t>> spellings;
  spellings.reserve(names_.size());
  for (size_t i = 0; i < names_.size(); ++i) {
    std::u32string runes = CodePoints(names_[i]);
    if (runes.size() <= kLongestMeasuredName) spellings.emplace_back(std::move(runes), static_cast<uint32_t>(i));
  }
  std::sort(spellings.begin(), spellings.end());
  spellings.erase(
      std::unique(spellings.begin(), spellings.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
      spellings.end());
  spellings_.reserve(spellings.size());
  firstNames_.reserve(spellings.size());
  counts_.reserve(spellings.size());
  for (auto& [runes, first] : spellings) {
    counts_.emplace_back(runes);
    spellings_.push_back(std::move(runes));
    firstNames_.push_back(first);
  }

  byLength_.resize(spellings_.size());
  std::iota(byLength_.begin(), byLength_.end(), 0);
  std::stable_sort(byLength_.begin(), byLength_.end(),
                   [&](uint32_t a, uint32_t b) { return spellings_[a].size() < spellings_[b].size(); });
  const size_t longest = spellings_.empty() ? 0 : spellings_[byLength_.back()].size();
  lengthStarts_.assign(longest + 2, 0);
  for (const std::u32string& spelling : spellings_) ++lengthStarts_[spelling.size() + 1];
  std::partial_sum(lengthStarts_.begin(), lengthStarts_.end(), lengthStarts_.begin());

  // A filtered target reaches no name longer than itself and its threshold.
  const size_t reachable = std::min(longest, kFilteredLength + ThresholdOf(kFilteredLength));
  grams_ = GramIndex(spellings_, std::span<const uint32_t>(byLength_).first(lengthStarts_[reachable + 1]));
}

std::optional<size_t> NameIndex::Best(std::string_view target) const {
  if (spellings_.empty()) return std::nullopt;
  std::u32string runes = CodePoints(target);
  if (runes.size() > kLongestMeasuredName) return std::nullopt;
  // At distance 0 no name comes closer: the earliest of those code points is the
  // closest, and it is suggested unless it is the target itself.
  auto same = std::lower_bound(spellings_.begin(), spellings_.end(), runes);
  if (same != spellings_.end() && *same == runes) {
    uint32_t first = firstNames_[same - spellings_.begin()];
    if (names_[first] == target) return std::nullopt;
    return first;
  }
  const Pattern pattern(runes);
  const RuneCounts counts(runes);
  const int threshold = ThresholdOf(runes.size());
  // A small bound finds a close name among few candidates, so the bound grows
  // from 1 until a name is found: a close name is found at the cost of its own
  // distance, not at the cost of the threshold.
  for (int bound = 1;; bound = std::min(threshold, 2 * bound)) {
    if (std::optional<uint32_t> found = Nearest(pattern, counts, runes, bound)) return *found;
    if (bound == threshold) return std::nullopt;
  }
}

std::optional<uint32_t> NameIndex::Nearest(const Pattern& pattern, const RuneCounts& counts, std::u32string_view target,
                                           int bound) const {
  const size_t length = target.size();
  const size_t longest = lengthStarts_.size() - 2;
  const size_t shortest = length > static_cast<size_t>(bound) ? length - bound : 0;
  const size_t reach = std::min(longest, length + bound);
  if (shortest > reach) return std::nullopt;
  uint32_t best = kNone;
  int bestDistance = bound + 1;
  // A name wins when it is closer than the best so far, or as close and earlier
  // in the list. Within `limit` of the target it holds all but `limit` of the
  // windows unbroken, and lacks or adds no more than `limit` code points, so
  // either may rule it out unmeasured.
  auto measure = [&](uint32_t spelling, size_t windowsHeld, size_t windows) {
    const uint32_t first = firstNames_[spelling];
    const int limit = std::min(bound, first < best ? bestDistance : bestDistance - 1);
    if (limit < 0 || windowsHeld + static_cast<size_t>(limit) < windows) return;
    if (counts.Bound(counts_[spelling]) > limit) return;
    const int distance = pattern.Distance(spellings_[spelling], limit);
    if (distance <= limit) {
      best = first;
      bestDistance = distance;
    }
  };
  if (!EachHolder(target, bound, shortest, reach, measure)) {
    for (uint32_t i = lengthStarts_[shortest]; i < lengthStarts_[reach + 1]; ++i) measure(byLength_[i], 0, 0);
  }
  if (best == kNone) return std::nullopt;
  return best;
}

bool NameIndex::EachHolder(std::u32string_view target, int bound, size_t shortest, size_t longest,
                           absl::FunctionRef<void(uint32_t, size_t, size_t)> visit) const {
  if (target.size() > kFilteredLength) return false;
  const size_t count = std::min(target.size() / GramIndex::kShortest, static_cast<size_t>(bound) + kWindowsHeld);
  if (count <= static_cast<size_t>(bound)) return false;
  std::vector<Window> windows = ChooseWindows(grams_, target, count, shortest, longest);
  if (windows.empty()) return false;
  size_t postings = 0;
  for (const Window& window : windows) postings += window.Holders.size();
  if (postings >= lengthStarts_[longest + 1] - lengthStarts_[shortest]) return false;

  // An unbroken window stands in the name shifted by the edits before it, and
  // the edits after it make up what is left of the difference in length.
  const long length = static_cast<long>(target.size());
  WindowTally& tally = ThreadTally(spellings_.size());
  for (size_t t = 0; t < windows.size(); ++t) {
    const long at = static_cast<long>(windows[t].Position);
    uint32_t counted = kNone;
    for (const GramIndex::Posting& posting : windows[t].Holders) {
      if (posting.Text == counted) continue;
      const long shift = static_cast<long>(posting.Position) - at;
      const long rest = static_cast<long>(posting.Length) - length - shift;
      if (std::labs(shift) + std::labs(rest) > bound) continue;
      counted = posting.Text;
      tally.Count(posting.Text);
    }
  }
  // The names holding the most windows are likely the nearest: measured first,
  // they lower the limit for the rest.
  const size_t least = windows.size() - static_cast<size_t>(bound);
  tally.EachByHeldFirst(least, [&](uint32_t spelling, size_t held) { visit(spelling, held, windows.size()); });
  return true;
}

}  // namespace hint
