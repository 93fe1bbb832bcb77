#pragma once
// "Did you mean" suggestions: an edit distance over code points and the pick of
// the closest candidate. Callers choose the candidates and word the note.

#include <absl/functional/function_ref.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hint/distance.h"
#include "hint/grams.h"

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

// Names longer than this many code points, far beyond any name a person
// writes, are neither measured nor suggested: measuring two of them costs their
// lengths multiplied.
inline constexpr size_t kLongestMeasuredName = 50000;

// The closest candidate when it is within the threshold and not the target itself, and
// neither longer than kLongestMeasuredName.
// Only the closest candidate is considered: when that is the target, nothing is suggested.
std::optional<std::string> Best(std::string_view target, std::span<const std::string> candidates);
std::optional<std::string> Best(std::string_view target, std::span<const std::string_view> candidates);

// The candidates of many suggestions, indexed once: by length, and by where
// their pieces of two and three code points stand, so that a query measures
// only the names that could come within its bound. Gives what Best gives over
// the same list, in the same order. Only read after it is built, so any number
// of threads may ask at once.
class NameIndex {
 public:
  NameIndex() = default;
  explicit NameIndex(std::vector<std::string> names);

  size_t Size() const { return names_.size(); }
  // The name at this place of the list the index was built from.
  const std::string& Name(size_t i) const { return names_[i]; }

  // The place of the name that Best(target, names) gives; nullopt when it gives none.
  std::optional<size_t> Best(std::string_view target) const;

 private:
  // The earliest name at the smallest distance from target within `bound`.
  std::optional<uint32_t> Nearest(const Pattern& pattern, const RuneCounts& counts, std::u32string_view target,
                                  int bound) const;
  // Visits, once each, the spellings that a spelling of `shortest` to `longest`
  // code points within `bound` of the target must be among, with how many of
  // the target's windows each holds and how many there are: one within d edits
  // holds all but d. False, visiting none, when measuring every spelling of
  // those lengths costs less.
  bool EachHolder(std::u32string_view target, int bound, size_t shortest, size_t longest,
                  absl::FunctionRef<void(uint32_t, size_t, size_t)> visit) const;

  std::vector<std::string> names_;
  // Each distinct sequence of code points, sorted, and the earliest name that
  // spells it: names of the same code points are at the same distance from any
  // target, so the earliest stands for all.
  std::vector<std::u32string> spellings_;
  std::vector<uint32_t> firstNames_;    // of spellings_, place for place
  std::vector<RuneCounts> counts_;      // of spellings_, place for place
  std::vector<uint32_t> byLength_;      // places in spellings_, shortest first
  std::vector<uint32_t> lengthStarts_;  // where each length begins in byLength_, then its end
  GramIndex grams_;                     // of the spellings a target short enough to filter can reach
};

}  // namespace hint
