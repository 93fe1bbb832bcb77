#include <algorithm>
#include <cstdlib>

#include "hint/band.h"
#include "hint/hint.h"

namespace hint {

namespace {

// The length of the common beginning of a and b from `from` on.
size_t CommonLength(std::u32string_view a, std::u32string_view b, size_t from) {
  size_t end = std::min(a.size(), b.size());
  while (from < end && a[from] == b[from]) ++from;
  return from;
}

}  // namespace

NameIndex::NameIndex(std::vector<std::string> names) : names_(std::move(names)) {
  spellings_.reserve(names_.size());
  for (size_t i = 0; i < names_.size(); ++i) spellings_.push_back({CodePoints(names_[i]), static_cast<uint32_t>(i)});
  // Names of the same code points are at the same distance from any target, so
  // the earliest of them stands for all.
  std::sort(spellings_.begin(), spellings_.end(), [](const Spelling& a, const Spelling& b) {
    return a.Runes != b.Runes ? a.Runes < b.Runes : a.First < b.First;
  });
  spellings_.erase(std::unique(spellings_.begin(), spellings_.end(),
                               [](const Spelling& a, const Spelling& b) { return a.Runes == b.Runes; }),
                   spellings_.end());
  BuildTrie();
}

void NameIndex::BuildTrie() {
  if (spellings_.empty()) return;
  // A node spans a run of the sorted spellings that share its path; its depth is
  // the common beginning of the run's first and last.
  struct Span {
    uint32_t Node, Low, High, From;
  };
  std::vector<uint32_t> parent = {kNone};
  nodes_.emplace_back();
  std::vector<Span> pending = {{0, 0, static_cast<uint32_t>(spellings_.size()), 0}};
  while (!pending.empty()) {
    Span span = pending.back();
    pending.pop_back();
    const std::u32string& first = spellings_[span.Low].Runes;
    uint32_t depth = static_cast<uint32_t>(CommonLength(first, spellings_[span.High - 1].Runes, span.From));
    Node& node = nodes_[span.Node];
    node.Spelling = span.Low;
    node.Begin = span.From;
    node.End = depth;
    uint32_t low = span.Low;
    if (first.size() == depth) {
      node.Terminal = spellings_[low].First;
      node.Earliest = node.Terminal;
      node.Shortest = node.Longest = depth;
      ++low;
    }
    // Below the path, the run splits by the next code point; the runs are found by
    // bisection, so a long run costs its number of branches, not its length.
    uint32_t previous = kNone;
    while (low < span.High) {
      char32_t next = spellings_[low].Runes[depth];
      auto end = std::upper_bound(spellings_.begin() + low, spellings_.begin() + span.High, next,
                                  [depth](char32_t rune, const Spelling& s) { return rune < s.Runes[depth]; });
      uint32_t high = static_cast<uint32_t>(end - spellings_.begin());
      uint32_t child = static_cast<uint32_t>(nodes_.size());
      nodes_.emplace_back();
      parent.push_back(span.Node);
      if (previous == kNone)
        nodes_[span.Node].FirstChild = child;
      else
        nodes_[previous].NextSibling = child;
      previous = child;
      pending.push_back({child, low, high, depth});
      low = high;
    }
  }
  // Children come after their parents, so one backward pass gathers each
  // subtree's earliest name and lengths.
  for (size_t i = nodes_.size(); i-- > 1;) {
    const Node& child = nodes_[i];
    Node& up = nodes_[parent[i]];
    up.Earliest = std::min(up.Earliest, child.Earliest);
    up.Shortest = std::min(up.Shortest, child.Shortest);
    up.Longest = std::max(up.Longest, child.Longest);
  }
}

std::optional<size_t> NameIndex::Best(std::string_view target) const {
  if (spellings_.empty()) return std::nullopt;
  std::u32string runes = CodePoints(target);
  // At distance 0 no name comes closer: the earliest of those code points is the
  // closest, and it is suggested unless it is the target itself.
  auto same = std::lower_bound(spellings_.begin(), spellings_.end(), runes,
                               [](const Spelling& s, const std::u32string& r) { return s.Runes < r; });
  if (same != spellings_.end() && same->Runes == runes) {
    if (names_[same->First] == target) return std::nullopt;
    return same->First;
  }
  // The search under a bound costs about the bound times the names it passes, so
  // the bound grows from 1 until a name is found: a close name is found at the
  // cost of its own distance, not at the cost of the threshold.
  const int threshold = ThresholdOf(runes.size());
  for (int bound = 1;; bound = std::min(threshold, 2 * bound)) {
    if (std::optional<uint32_t> found = Nearest(runes, bound)) return *found;
    if (bound == threshold) return std::nullopt;
  }
}

std::optional<uint32_t> NameIndex::Nearest(std::u32string_view target, int bound) const {
  const Band band(target, bound);
  const size_t width = band.Width();
  const long length = static_cast<long>(target.size());
  int bestDistance = bound + 1;
  uint32_t best = kNone;
  // The largest distance at which a name of this subtree could still win: below
  // the best so far, or equal to it for a name earlier in the list.
  auto limitOf = [&](const Node& node) {
    return std::min(bound, node.Earliest < best ? bestDistance : bestDistance - 1);
  };
  // No name is closer than its difference in length.
  auto lengthGap = [&](const Node& node) {
    return std::max({0L, static_cast<long>(node.Shortest) - length, length - static_cast<long>(node.Longest)});
  };

  // Depth first; each frame holds its node's row (rows, one after another) and
  // the next of its children to visit.
  struct Frame {
    uint32_t NextChild;
    int Depth;
  };
  std::vector<Frame> frames = {{0, 0}};
  std::vector<int> rows(width);
  band.Start(rows.data());
  while (!frames.empty()) {
    const uint32_t id = frames.back().NextChild;
    if (id == kNone) {
      frames.pop_back();
      rows.resize(rows.size() - width);
      continue;
    }
    const Node& node = nodes_[id];
    frames.back().NextChild = node.NextSibling;
    int depth = frames.back().Depth;
    if (limitOf(node) < 0 || lengthGap(node) > limitOf(node)) continue;

    const size_t at = rows.size();
    rows.resize(at + width);
    std::copy_n(rows.begin() + (at - width), width, rows.begin() + at);
    int* row = rows.data() + at;
    const std::u32string& runes = spellings_[node.Spelling].Runes;
    // Left as soon as no name below could come within the limit: not even by
    // the row's least cell, or not once the lengths still to go are counted.
    bool open = true;
    for (uint32_t p = node.Begin; p < node.End && open; ++p) {
      int limit = limitOf(node);
      open =
          band.Advance(row, ++depth, runes[p]) <= limit && band.Reach(row, depth, node.Shortest, node.Longest) <= limit;
    }
    if (open && node.Terminal != kNone) {
      int distance = band.Distance(row, depth);
      if (distance <= bound && (distance < bestDistance || (distance == bestDistance && node.Terminal < best))) {
        bestDistance = distance;
        best = node.Terminal;
      }
    }
    if (open && node.FirstChild != kNone)
      frames.push_back({node.FirstChild, depth});
    else
      rows.resize(at);
  }
  if (best == kNone) return std::nullopt;
  return best;
}

}  // namespace hint
