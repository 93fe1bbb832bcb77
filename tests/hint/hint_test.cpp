#include "hint/hint.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "hint/distance.h"
#include "msg/format.h"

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

// The pick as first written: the full table for every candidate, the earliest
// of the smallest distance, then the threshold and the target itself. The
// bounded search and the index must agree with it on every input.
struct Reference {
  std::optional<size_t> Place;  // of the closest candidate
  int Distance = 0;
};

Reference ReferenceClosest(std::string_view target, const Names& candidates) {
  Reference closest;
  for (size_t i = 0; i < candidates.size(); ++i) {
    int distance = hint::Levenshtein(target, candidates[i]);
    if (!closest.Place || distance < closest.Distance) closest = {i, distance};
  }
  return closest;
}

std::optional<size_t> ReferenceBest(std::string_view target, const Names& candidates) {
  Reference closest = ReferenceClosest(target, candidates);
  if (!closest.Place || closest.Distance > hint::SuggestionThreshold(target) || candidates[*closest.Place] == target)
    return std::nullopt;
  return closest.Place;
}

// Pieces of names: letters of a small alphabet, so that names collide, tie and
// share beginnings; accented and wide letters; and bytes that are not UTF-8 (a
// lone 0xff, a cut two-byte letter), beside the replacement character they count as.
const std::vector<std::string> kPieces = {"a",    "b",    "c",    "-",           "\xc3\xa9", "\xe6\x97\xa5",
                                          "\xff", "\xfe", "\xc3", "\xef\xbf\xbd"};

std::string RandomName(std::mt19937& random, size_t longest) {
  std::string name;
  size_t length = std::uniform_int_distribution<size_t>(0, longest)(random);
  // Mostly plain letters, now and then one of the rest.
  std::uniform_int_distribution<size_t> piece(0, kPieces.size() - 1);
  std::uniform_int_distribution<int> plain(0, 3);
  for (size_t i = 0; i < length; ++i) name += kPieces[plain(random) ? piece(random) % 3 : piece(random)];
  return name;
}

// A name one to three edits of pieces away from `name`.
std::string Misspelt(std::mt19937& random, std::string name) {
  int edits = std::uniform_int_distribution<int>(1, 3)(random);
  for (int e = 0; e < edits; ++e) {
    std::string piece = kPieces[std::uniform_int_distribution<size_t>(0, kPieces.size() - 1)(random)];
    size_t at = name.empty() ? 0 : std::uniform_int_distribution<size_t>(0, name.size() - 1)(random);
    switch (std::uniform_int_distribution<int>(0, 2)(random)) {
      case 0: name.insert(at, piece); break;
      case 1:
        if (!name.empty()) name.erase(at, 1);
        break;
      default:
        if (!name.empty()) name.replace(at, 1, piece);
        break;
    }
  }
  return name;
}

void ExpectSameAsReference(const std::string& target, const Names& candidates) {
  std::optional<size_t> expected = ReferenceBest(target, candidates);
  std::optional<std::string> expectedName;
  if (expected) expectedName = candidates[*expected];
  std::string shown = "target " + msg::Sprintf("%q", target) + " among " + std::to_string(candidates.size()) + ":";
  for (const std::string& c : candidates) shown += " " + msg::Sprintf("%q", c);

  EXPECT_EQ(hint::Best(target, candidates), expectedName) << shown;
  std::vector<std::string_view> views(candidates.begin(), candidates.end());
  EXPECT_EQ(hint::Best(target, views), expectedName) << shown;
  EXPECT_EQ(hint::NameIndex(candidates).Best(target), expected) << shown;

  Reference closest = ReferenceClosest(target, candidates);
  hint::Closest found = hint::ClosestMatch(target, candidates);
  EXPECT_EQ(found.Found, closest.Place.has_value()) << shown;
  if (closest.Place) {
    EXPECT_EQ(found.Candidate, candidates[*closest.Place]) << shown;
    EXPECT_EQ(found.Distance, closest.Distance) << shown;
  }
}

TEST(BoundedSearch, GivesWhatTheFullTableGives) {
  std::mt19937 random(2208);
  for (int round = 0; round < 3000; ++round) {
    Names candidates;
    size_t count = std::uniform_int_distribution<size_t>(0, 12)(random);
    size_t longest = round % 3 == 0 ? 3 : round % 3 == 1 ? 8 : 16;
    for (size_t i = 0; i < count; ++i) {
      if (i > 0 && std::uniform_int_distribution<int>(0, 5)(random) == 0)  // a copy or a near copy of an earlier one
        candidates.push_back(i % 2 ? candidates[i / 2] : Misspelt(random, candidates[i / 2]));
      else
        candidates.push_back(RandomName(random, longest));
    }
    if (round % 4 == 0) std::sort(candidates.begin(), candidates.end());  // as the resolver offers them
    std::vector<std::string> targets = {RandomName(random, longest), "", "\xff", "\xef\xbf\xbd"};
    for (const std::string& c : candidates) {
      targets.push_back(c);
      targets.push_back(Misspelt(random, c));
    }
    for (const std::string& target : targets) ExpectSameAsReference(target, candidates);
  }
}

TEST(BoundedSearch, KeepsTheRulesOfTheTable) {
  const struct {
    std::string Target;
    Names Candidates;
  } cases[] = {
      // The target itself comes first among those at distance 0: nothing.
      {"order", {"order", "orders"}},
      {"order", {"orders", "order"}},
      // An invalid byte spells the replacement character as another byte does:
      // the earlier one, at distance 0 but not the target, is suggested.
      {"\xff", {"\xfe", "\xff"}},
      {"\xff", {"\xff", "\xfe"}},
      {"a\xef\xbf\xbd", {"b", "a\xc3", "a\xef\xbf\xbd"}},
      // Ties go to the earliest, also when a later one comes first in code-point order.
      {"care", {"cart", "card"}},
      {"care", {"card", "cart"}},
      {"abc", {"zbc", "abcd", "ab"}},
      // Within the threshold only, counted in code points of the target.
      {"ab", {"xy"}},
      {"abc", {"xyz"}},
      {"", {"", "a"}},
      {"", {"ab", "abc"}},
      {"a", {"", "b"}},
      // Names that are beginnings of each other, on one path of the trie.
      {"ab", {"a", "aa", "aaa", "aaaa", "aab"}},
      {"event-number-1", {"event-number-10", "event-number-1x", "event-number-"}},
  };
  for (const auto& c : cases) ExpectSameAsReference(c.Target, c.Candidates);
}

TEST(BoundedSearch, FindsTheNearNameAmongManyThatShareABeginning) {
  Names events;
  for (int i = 0; i < 3000; ++i) events.push_back("event-number-" + std::to_string(i));
  std::sort(events.begin(), events.end());
  hint::NameIndex index(events);
  for (int i : {0, 7, 42, 999, 2999}) {
    std::string target = "evnt-number-" + std::to_string(i);
    std::optional<size_t> place = index.Best(target);
    ASSERT_TRUE(place.has_value()) << target;
    EXPECT_EQ(index.Name(*place), "event-number-" + std::to_string(i));
  }
  for (const std::string target : {"event-number-12345", "zzzzz-number-1", "event-number-12a"})
    ExpectSameAsReference(target, events);
}

TEST(BoundedSearch, MeasuresLongNamesOnlyNearTheDiagonal) {
  // Three names of 32,000 code points and one misspelling of the second: the
  // whole table would be a billion cells a name.
  std::mt19937 random(32000);
  Names names;
  for (int n = 0; n < 3; ++n) {
    std::string name;
    for (int i = 0; i < 32000; ++i) name += static_cast<char>('a' + random() % 10);
    names.push_back(name);
  }
  std::string target = names[1];
  target[16000] = 'z';
  EXPECT_EQ(hint::NameIndex(names).Best(target), 1u);
  // The same when they differ only at the end, each a beginning of the target.
  Names endings = {names[0] + "-0", names[0] + "-1", names[0] + "-2"};
  EXPECT_EQ(hint::NameIndex(endings).Best(names[0] + "-x"), 0u);
  EXPECT_EQ(hint::NameIndex(endings).Best(names[0] + "-1"), std::nullopt);
  EXPECT_EQ(hint::Best(names[0] + "-x", endings), names[0] + "-0");
}

}  // namespace

namespace {

// Names of `length` letters drawn from the first `letters` of the alphabet.
std::string LettersName(std::mt19937& random, size_t length, int letters) {
  std::string name;
  for (size_t i = 0; i < length; ++i) name += static_cast<char>('a' + random() % letters);
  return name;
}

TEST(PatternDistance, IsTheFullTablesWithinTheBoundAndBoundPlusOneBeyond) {
  std::mt19937 random(4711);
  // Lengths on both sides of one and several words of 64, texts far apart and
  // near, of small alphabets and with letters beyond ASCII.
  for (int round = 0; round < 1500; ++round) {
    size_t length = std::uniform_int_distribution<size_t>(0, round % 3 == 0 ? 300 : 140)(random);
    std::string a = round % 5 == 0 ? RandomName(random, length) : LettersName(random, length, 2 + round % 7);
    std::string b = round % 2 ? Misspelt(random, a) : LettersName(random, length + random() % 9, 2 + round % 7);
    if (round % 4 == 0) b = Misspelt(random, Misspelt(random, b + a.substr(0, a.size() / 2)));
    const int distance = hint::Levenshtein(a, b);
    for (int bound : {-1, 0, 1, 2, distance - 1, distance, distance + 1, 1000}) {
      const int expected = distance <= bound ? distance : bound + 1;
      EXPECT_EQ(hint::Pattern(hint::CodePoints(a)).Distance(hint::CodePoints(b), bound), expected)
          << msg::Sprintf("%q / %q within %d", a, b, bound);
    }
  }
}

TEST(BoundedSearch, GivesWhatTheFullTableGivesForNamesFarFromEveryCandidate) {
  std::mt19937 random(1712);
  for (int round = 0; round < 300; ++round) {
    Names candidates;
    const int letters = round % 3 == 0 ? 3 : round % 3 == 1 ? 10 : 26;
    const size_t length = round % 4 == 0 ? 100 : 20;
    for (int i = 0; i < 40; ++i) candidates.push_back(LettersName(random, length - random() % 5, letters));
    if (round % 2) std::sort(candidates.begin(), candidates.end());
    std::vector<std::string> targets;
    for (int i = 0; i < 10; ++i) targets.push_back(LettersName(random, length - random() % 5, letters));
    // One near each of a few candidates, and a far one made of their pieces.
    for (int i = 0; i < 3; ++i) targets.push_back(Misspelt(random, candidates[random() % candidates.size()]));
    targets.push_back(candidates[0].substr(0, length / 2) + candidates[1].substr(length / 2));
    for (const std::string& target : targets) ExpectSameAsReference(target, candidates);
  }
}

TEST(BoundedSearch, MeasuresALongNameFarFromALongCandidate) {
  std::mt19937 random(40000);
  const std::string target = LettersName(random, 40000, 26);
  Names far = {LettersName(random, 40000, 26)};
  EXPECT_EQ(hint::NameIndex(far).Best(target), std::nullopt);
  // A candidate a third of the target's length away is still suggested.
  std::string near = target;
  for (size_t i = 0; i < near.size(); i += 4) near[i] = near[i] == 'a' ? 'b' : 'a';
  Names both = {far[0], near};
  EXPECT_EQ(hint::NameIndex(both).Best(target), 1u);
  EXPECT_EQ(hint::Best(target, both), near);
}

TEST(BoundedSearch, NeitherMeasuresNorSuggestsNamesBeyondTheLongest) {
  const std::string longest(hint::kLongestMeasuredName, 'a');
  const std::string beyond = longest + "a";
  // Each one edit from the other names.
  const std::string target = longest.substr(1) + "b";
  EXPECT_EQ(hint::NameIndex(Names{longest}).Best(target), 0u);
  EXPECT_EQ(hint::NameIndex(Names{beyond}).Best(target), std::nullopt);
  EXPECT_EQ(hint::NameIndex(Names{longest}).Best(target + "b"), std::nullopt);
  EXPECT_EQ(hint::Best(target, Names{beyond, longest}), longest);
  EXPECT_EQ(hint::Best(target + "b", Names{beyond, longest}), std::nullopt);
  // Four targets among 25 candidates, every one 100,000 random letters: at once.
  std::mt19937 random(100000);
  Names candidates;
  for (int i = 0; i < 25; ++i) candidates.push_back(LettersName(random, 100000, 26));
  hint::NameIndex index(candidates);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(index.Best(LettersName(random, 100000, 26)), std::nullopt);
}

}  // namespace
