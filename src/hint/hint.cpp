#include "hint/hint.h"

#include <algorithm>
#include <vector>

#include "hint/distance.h"
#include "msg/format.h"

namespace hint {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The earliest candidate at the smallest distance among those within `limit`
// (no limit when negative), with that distance. Each candidate is measured only
// as far as it could still win: within the limit and closer than the best so
// far, so a candidate that cannot is left early or not measured. With a limit,
// names longer than kLongestMeasuredName are passed over.
template <class Text>
std::optional<std::pair<size_t, int>> Nearest(std::u32string_view target, std::span<const Text> candidates, int limit) {
  const Pattern pattern(target);
  std::optional<std::pair<size_t, int>> best;
  for (size_t i = 0; i < candidates.size(); ++i) {
    if (best && best->second == 0) break;  // nothing comes closer
    std::u32string candidate = CodePoints(candidates[i]);
    if (limit >= 0 && candidate.size() > kLongestMeasuredName) continue;
    int bound = best         ? best->second - 1
                : limit >= 0 ? limit
                             : static_cast<int>(std::max(target.size(), candidate.size()));
    int distance = pattern.Distance(candidate, bound);
    if (distance <= bound) best = {i, distance};
  }
  return best;
}

template <class Text>
Closest ClosestAmong(std::string_view target, std::span<const Text> candidates) {
  Closest closest;
  if (auto nearest = Nearest(CodePoints(target), candidates, -1)) {
    closest.Candidate = std::string(candidates[nearest->first]);
    closest.Distance = nearest->second;
    closest.Found = true;
  }
  return closest;
}

template <class Text>
std::optional<std::string> BestAmong(std::string_view target, std::span<const Text> candidates) {
  std::u32string runes = CodePoints(target);
  if (runes.size() > kLongestMeasuredName) return std::nullopt;
  // The target among the candidates is the closest, and so nothing is suggested,
  // unless an earlier candidate has its code points in other bytes: only a
  // replacement character can be spelt in more than one way.
  if (std::find(runes.begin(), runes.end(), kReplacement) == runes.end() &&
      std::find(candidates.begin(), candidates.end(), target) != candidates.end())
    return std::nullopt;
  auto nearest = Nearest(runes, candidates, SuggestionThreshold(target));
  if (!nearest || candidates[nearest->first] == target) return std::nullopt;
  return std::string(candidates[nearest->first]);
}

}  // namespace

int Levenshtein(std::string_view a, std::string_view b) {
  const std::u32string left = CodePoints(a);
  const std::u32string right = CodePoints(b);
  std::vector<int> previous(right.size() + 1);
  std::vector<int> current(right.size() + 1);
  for (size_t j = 0; j <= right.size(); ++j) previous[j] = static_cast<int>(j);
  for (size_t i = 1; i <= left.size(); ++i) {
    current[0] = static_cast<int>(i);
    for (size_t j = 1; j <= right.size(); ++j) {
      int substitution = previous[j - 1] + (left[i - 1] == right[j - 1] ? 0 : 1);
      current[j] = std::min({substitution, current[j - 1] + 1, previous[j] + 1});
    }
    std::swap(previous, current);
  }
  return previous[right.size()];
}

Closest ClosestMatch(std::string_view target, std::span<const std::string> candidates) {
  return ClosestAmong(target, candidates);
}

Closest ClosestMatch(std::string_view target, std::span<const std::string_view> candidates) {
  return ClosestAmong(target, candidates);
}

int SuggestionThreshold(std::string_view target) { return ThresholdOf(msg::RuneCount(target)); }

std::optional<std::string> Best(std::string_view target, std::span<const std::string> candidates) {
  return BestAmong(target, candidates);
}

std::optional<std::string> Best(std::string_view target, std::span<const std::string_view> candidates) {
  return BestAmong(target, candidates);
}

}  // namespace hint
