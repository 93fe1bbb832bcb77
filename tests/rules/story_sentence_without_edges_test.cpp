// Cases of dorv/structure/story-sentence-without-edges: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/story_cases.h"

namespace {

using namespace rules_testing;

using StorySentenceWithoutEdges = ExtensionRuleTest;

TEST_F(StorySentenceWithoutEdges, Cases) {
  const std::string story = Story("s", R"(sentences:
  - sequenceNumber: 1
    edges: []
  - sequenceNumber: 0x2
  - sequenceNumber: 3
    edges: &drawn [{from: {actor: clerk}, to: {workObject: form}}]
  - sequenceNumber: 4
    edges: *drawn
  - sequenceNumber: '5'
    edges: {from: {actor: clerk}}
  - just-text
)");
  EXPECT_EQ(Run("dorv/structure/story-sentence-without-edges", story),
            (Lines{
                "domain-story \"s\" sentence 1 has no edges @m.dorv.yaml:6:5",
                "domain-story \"s\" sentence 0 has no edges @m.dorv.yaml:8:5",
                // the rule reads the tree as written: an alias is no list
                "domain-story \"s\" sentence 4 has no edges @m.dorv.yaml:11:5",
                "domain-story \"s\" sentence 0 has no edges @m.dorv.yaml:13:5",
                "domain-story \"s\" sentence 0 has no edges @m.dorv.yaml:15:5",
            }));
  EXPECT_EQ(Run("dorv/structure/story-sentence-without-edges", Story("s", kOneSentence)), Lines{});
}

}  // namespace
