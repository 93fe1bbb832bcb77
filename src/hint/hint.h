#pragma once
// "Did you mean" suggestions: an edit distance over code points and the pick of
// the closest candidate. Callers choose the candidates and word the note.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// The candidates of many suggestions, indexed once: a trie of their code points
// with the names that share a beginning on one path, so that a query measures
// each shared beginning once and leaves every branch as soon as no name below it
// could still win. Gives what Best gives over the same list, in the same order.
// Only read after it is built, so any number of threads may ask at once.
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
  static constexpr uint32_t kNone = UINT32_MAX;

  // One distinct sequence of code points and the earliest name that spells it.
  struct Spelling {
    std::u32string Runes;
    uint32_t First;
  };
  // A node of the trie. Its edge from the parent reads spellings_[Spelling].Runes
  // from Begin to End (its depth).
  struct Node {
    uint32_t Spelling = 0, Begin = 0, End = 0;
    uint32_t FirstChild = kNone, NextSibling = kNone;
    uint32_t Terminal = kNone;                    // the earliest name whose code points end here
    uint32_t Earliest = kNone;                    // the earliest name in the subtree
    uint32_t Shortest = UINT32_MAX, Longest = 0;  // code points of the subtree's names
  };

  void BuildTrie();
  // The earliest name at the smallest distance from target within `bound`.
  std::optional<uint32_t> Nearest(std::u32string_view target, int bound) const;

  std::vector<std::string> names_;
  std::vector<Spelling> spellings_;  // sorted by code points
  std::vector<Node> nodes_;          // the root first, every parent before its children
};

}  // namespace hint
