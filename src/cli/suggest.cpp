/*
 * Proposes sub-command names for a mistyped word. Each available child except the help command is
 * compared case-insensitively against the word. A child matches when the edit distance is at most
 * kSuggestionDistance or when its name starts with the word. Matches are returned in their
 * original spelling and in AvailableCommands order.
 */
#include <algorithm>
#include <cctype>

#include "cli/command.h"

namespace cli {

namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Levenshtein distance between two texts, byte by byte.
size_t EditDistance(std::string_view a, std::string_view b) {
  // Keeps only one row of the table, and diagonal holds the previous row's value at j-1 before it
  // is overwritten. For example, "lnit" against "lint" gives 2, for two substitutions.
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t above = row[j];
      size_t substitution = diagonal + (a[i - 1] == b[j - 1] ? 0 : 1);
      row[j] = std::min({above + 1, row[j - 1] + 1, substitution});
      diagonal = above;
    }
  }
  return row[b.size()];
}

constexpr size_t kSuggestionDistance = 2;

}  // namespace

std::vector<std::string> SuggestionsFor(const Command& command, std::string_view typed) {
  std::string word = Lower(typed);
  std::vector<std::string> suggestions;
  for (const Command* child : command.AvailableCommands()) {
    if (child->IsHelpCommand()) continue;
    std::string name = Lower(child->Name());
    // An empty typed word is a prefix of every name, so every non-help child is suggested; "li"
    // matches "lint" by prefix alone.
    if (EditDistance(word, name) <= kSuggestionDistance || name.starts_with(word)) {
      suggestions.push_back(child->Name());
    }
  }
  return suggestions;
}

}  // namespace cli
