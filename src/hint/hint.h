#pragma once
// "Did you mean" suggestions: an edit distance over code points and the pick of
// the closest candidate. Callers choose the candidates and word the note.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace hint {

// The edit distance between two texts, counted in Unicode code points (an invalid
// UTF-8 byte counts as one replacement character); insertion, deletion and
// substitution each cost 1.
int Levenshtein(std::string_view a, std::string_view b);

// The candidate closest to a target and its distance; `Found` is false (and the
// rest empty) when there were no candidates.
struct Closest {
  std::string Candidate;
  int Distance = 0;
  bool Found = false;
};

// The candidate with the smallest distance to `target`; among equal distances the
// earliest in the list wins.
Closest ClosestMatch(std::string_view target, std::span<const std::string> candidates);
Closest ClosestMatch(std::string_view target, std::span<const std::string_view> candidates);

// The largest distance worth suggesting: a third of the target's code points, at least 2.
int SuggestionThreshold(std::string_view target);

// The closest candidate when it is within the threshold and not the target itself.
// Only the closest candidate is considered: when that is the target, nothing is suggested.
std::optional<std::string> Best(std::string_view target, std::span<const std::string> candidates);
std::optional<std::string> Best(std::string_view target, std::span<const std::string_view> candidates);

}  // namespace hint
