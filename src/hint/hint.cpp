#include "hint/hint.h"

#include <algorithm>
#include <vector>

#include "msg/format.h"

namespace hint {

namespace {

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

template <class Text>
Closest ClosestAmong(std::string_view target, std::span<const Text> candidates) {
  Closest best;
  for (const Text& candidate : candidates) {
    int distance = Levenshtein(target, candidate);
    if (!best.Found || distance < best.Distance) {
      best.Candidate = std::string(candidate);
      best.Distance = distance;
      best.Found = true;
    }
  }
  return best;
}

std::optional<std::string> Suggest(std::string_view target, Closest closest) {
  if (!closest.Found || closest.Distance > SuggestionThreshold(target) || closest.Candidate == target) {
    return std::nullopt;
  }
  return std::move(closest.Candidate);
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

int SuggestionThreshold(std::string_view target) { return std::max(2, static_cast<int>(msg::RuneCount(target)) / 3); }

std::optional<std::string> Best(std::string_view target, std::span<const std::string> candidates) {
  return Suggest(target, ClosestMatch(target, candidates));
}

std::optional<std::string> Best(std::string_view target, std::span<const std::string_view> candidates) {
  return Suggest(target, ClosestMatch(target, candidates));
}

}  // namespace hint
