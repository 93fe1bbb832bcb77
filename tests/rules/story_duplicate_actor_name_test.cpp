// Cases of dorv/structure/story-duplicate-actor-name: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/story_cases.h"

namespace {

using namespace rules_testing;

using StoryDuplicateActorName = ExtensionRuleTest;

TEST_F(StoryDuplicateActorName, Cases) {
  const std::string story = StoryWithRepeatedNames();
  EXPECT_EQ(Run("dorv/structure/story-duplicate-actor-name", story),
            (Lines{"domain-story \"s\" declares actor \"a\" more than once in actors[] @m.dorv.yaml:9:11",
                   "domain-story \"s\" declares actor \"a\" more than once in actors[] @m.dorv.yaml:11:11"}));

  // Each story has a set of its own.
  Load({{"m.dorv.yaml", Story("s", "actors: [{name: a}]\ngroups: [{name: g}]\n") + "---\n" +
                            Story("t", "actors: [{name: a}]\ngroups: [{name: g}]\n")}});
  EXPECT_EQ(Check(*RuleByID("dorv/structure/story-duplicate-actor-name")), Lines{});
}

}  // namespace
