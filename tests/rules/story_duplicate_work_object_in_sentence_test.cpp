// Cases of dorv/structure/story-duplicate-work-object-in-sentence: where it fires and the near-misses where it stays
// quiet.

#include <gtest/gtest.h>

#include "rules/story_cases.h"

namespace {

using namespace rules_testing;

using StoryDuplicateWorkObjectInSentence = ExtensionRuleTest;

// Sentence 1 repeats w and sentence 2 does not; names are counted per sentence, so w in both
// sentences is fine.
TEST_F(StoryDuplicateWorkObjectInSentence, Cases) {
  const std::string story = Story("s", R"(sentences:
  - sequenceNumber: 1
    workObjects: [{name: w}, {name: v}, {name: w}]
    edges: [{from: {actor: a}, to: {workObject: w}}]
  - sequenceNumber: 2
    workObjects: [{name: w}, {name: v}]
    edges: [{from: {actor: a}, to: {workObject: w}}]
)");
  EXPECT_EQ(Run("dorv/structure/story-duplicate-work-object-in-sentence", story),
            (Lines{"domain-story \"s\" sentence 1 declares work-object \"w\" more than once in workObjects[] "
                   "@m.dorv.yaml:7:48"}));
}

}  // namespace
