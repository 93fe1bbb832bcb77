#include "hint/hint.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Names = std::vector<std::string>;

TEST(Levenshtein, CountsEditsInCodePoints) {
  struct Case {
    std::string A, B;
    int Distance;
  };
  const Case cases[] = {
      {"", "", 0},
      {"", "abc", 3},
      {"abc", "", 3},
      {"kitten", "sitting", 3},
      {"aggregat", "aggregate", 1},
      {"flaw", "lawn", 2},
      // One accented letter against its plain letter is one substitution, not two byte edits.
      {"caf\xc3\xa9", "cafe", 1},
      {"\xc3\xa9", "", 1},
      {"\xe6\x97\xa5\xe6\x9c\xac", "\xe6\x97\xa5", 1},
      // Invalid bytes count as one replacement character each.
      {"a\xff", "a", 1},
      {"\xff\xfe", "\xef\xbf\xbd\xef\xbf\xbd", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(hint::Levenshtein(c.A, c.B), c.Distance) << c.A << " / " << c.B;
    EXPECT_EQ(hint::Levenshtein(c.B, c.A), c.Distance) << c.B << " / " << c.A;
  }
}

TEST(SuggestionThreshold, IsAThirdOfTheCodePointsButAtLeastTwo) {
  for (int length = 0; length <= 14; ++length) {
    int expected = length <= 8 ? 2 : length <= 11 ? 3 : 4;
    EXPECT_EQ(hint::SuggestionThreshold(std::string(length, 'x')), expected) << length;
  }
  // Nine two-byte letters are nine code points, not eighteen bytes.
  std::string accented;
  for (int i = 0; i < 9; ++i) accented += "\xc3\xa9";
  EXPECT_EQ(hint::SuggestionThreshold(accented), 3);
}

TEST(ClosestMatch, EarliestCandidateWinsTies) {
  Names candidates = {"cart", "card"};
  hint::Closest closest = hint::ClosestMatch("care", candidates);
  EXPECT_TRUE(closest.Found);
  EXPECT_EQ(closest.Candidate, "cart");
  EXPECT_EQ(closest.Distance, 1);

  Names reversed = {"card", "cart"};
  EXPECT_EQ(hint::ClosestMatch("care", reversed).Candidate, "card");

  hint::Closest none = hint::ClosestMatch("care", Names{});
  EXPECT_FALSE(none.Found);
  EXPECT_EQ(none.Candidate, "");
  EXPECT_EQ(none.Distance, 0);
}

TEST(Best, SuggestsOnlyAClosestCandidateWithinTheThreshold) {
  struct Case {
    std::string Target;
    Names Candidates;
    std::optional<std::string> Suggestion;
  };
  const Case cases[] = {
      {"aggregat", {"aggregate", "event"}, "aggregate"},
      // The closest candidate is the target itself; no second candidate is considered.
      {"order", {"order", "orders"}, std::nullopt},
      {"ab", {"xy"}, "xy"},
      {"abc", {"xyz"}, std::nullopt},
      {"care", {"cart", "card"}, "cart"},
      {"care", {}, std::nullopt},
      {"", {"ab"}, "ab"},
      {"", {"abc"}, std::nullopt},
      // Twelve code points allow four edits.
      {"bounded-cont", {"bounded-context"}, "bounded-context"},
      {"bounded-co", {"bounded-context"}, std::nullopt},
      {"caf\xc3\xa9", {"cafe"}, "cafe"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(hint::Best(c.Target, c.Candidates), c.Suggestion) << c.Target;
  }
}

TEST(Best, AcceptsViewsOfNames) {
  std::vector<std::string_view> kinds = {"aggregate", "event"};
  EXPECT_EQ(hint::Best("evnt", kinds), "event");
}

}  // namespace
