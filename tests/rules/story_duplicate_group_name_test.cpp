// Cases of dorv/structure/story-duplicate-group-name: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/story_cases.h"

namespace {

using namespace rules_testing;

using StoryDuplicateGroupName = ExtensionRuleTest;

TEST_F(StoryDuplicateGroupName, Cases) {
  const std::string story = StoryWithRepeatedNames();
  EXPECT_EQ(Run("dorv/structure/story-duplicate-group-name", story),
            (Lines{"domain-story \"s\" declares group \"g\" more than once in groups[] @m.dorv.yaml:5:39"}));

  // Each story has a set of its own.
  Load({{"m.dorv.yaml", Story("s", "actors: [{name: a}]\ngroups: [{name: g}]\n") + "---\n" +
                            Story("t", "actors: [{name: a}]\ngroups: [{name: g}]\n")}});
  EXPECT_EQ(Check(*RuleByID("dorv/structure/story-duplicate-group-name")), Lines{});
}

}  // namespace
