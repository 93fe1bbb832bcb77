// Cases of dorv/structure/story-without-sentences: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include <utility>

#include "rules/story_cases.h"

namespace {

using namespace rules_testing;

using StoryWithoutSentences = ExtensionRuleTest;

TEST_F(StoryWithoutSentences, Cases) {
  struct Case {
    const char* Body;
    Lines Want;
  };
  const Case cases[] = {
      {"", {"domain-story \"s\" has no sentences @m.dorv.yaml:3:7"}},
      {"sentences: []\n", {"domain-story \"s\" has no sentences @m.dorv.yaml:3:7"}},
      {"sentences: null\n", {"domain-story \"s\" has no sentences @m.dorv.yaml:3:7"}},
      {"sentences: {sequenceNumber: 1}\n", {"domain-story \"s\" has no sentences @m.dorv.yaml:3:7"}},
      {"sentences: [7]\n", {}},  // an item of any kind is a sentence here
      {kOneSentence, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Run("dorv/structure/story-without-sentences", Story("s", c.Body)), c.Want) << c.Body;
}

TEST_F(StoryWithoutSentences, WalksStoriesByName) {
  Load({{"a.dorv.yaml", Story("zeta", "")}, {"b.dorv.yaml", Story("alpha", "") + "---\n" + Story("'7'", "")}});
  EXPECT_EQ(Check(*RuleByID("dorv/structure/story-without-sentences")),
            (Lines{"domain-story \"7\" has no sentences @b.dorv.yaml:8:7",
                   "domain-story \"alpha\" has no sentences @b.dorv.yaml:3:7",
                   "domain-story \"zeta\" has no sentences @a.dorv.yaml:3:7"}));
}

TEST_F(StoryWithoutSentences, AtTheZeroLocationWithoutName) {
  // The resolver keys no story without a name; a model built some other way may hold one.
  Load({{"m.dorv.yaml", std::string(kStoryHeader) + "scope: {domain: d}\n"}});
  model::ModelMaps maps = resolution_.Model.Maps();
  maps.Extensions.DomainStorytelling.Stories["d/"] = model::DomainStoryView(files_[0].Documents()[0]);
  resolution_.Model = model::Model(std::move(maps));
  EXPECT_EQ(Check(*RuleByID("dorv/structure/story-without-sentences")),
            (Lines{"domain-story \"\" has no sentences @:0:0"}));
}

}  // namespace
