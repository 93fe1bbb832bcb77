// Cases of dorv/modeling/story-orphan-work-object: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/story_cases.h"

namespace {

using namespace rules_testing;

using StoryOrphanWorkObject = ExtensionRuleTest;

TEST_F(StoryOrphanWorkObject, Cases) {
  // The third sentence takes its edges from the first through an alias.
  const std::string withAnchor = Story("s", R"(sentences:
  - sequenceNumber: 1
    workObjects: [{name: form}, {name: letter}, {name: clerk}, {annotation: x}]
    edges: &first
      - {from: {actor: clerk}, to: {workObject: form}}
  - sequenceNumber: 2
    workObjects: [{name: letter}]
    edges:
      - {from: {workObject: letter}, to: {actor: clerk}}
  - sequenceNumber: 3
    workObjects: [{name: form}]
    edges: *first
)");
  EXPECT_EQ(Run("dorv/modeling/story-orphan-work-object", withAnchor),
            (Lines{
                // letter is drawn only in sentence 2; an actor end named clerk is no work object
                "domain-story \"s\" sentence 1 declares work-object \"letter\" but no edge in that sentence "
                "references it @m.dorv.yaml:7:40",
                "domain-story \"s\" sentence 1 declares work-object \"clerk\" but no edge in that sentence "
                "references it @m.dorv.yaml:7:56",
                // edges through an alias are not seen
                "domain-story \"s\" sentence 3 declares work-object \"form\" but no edge in that sentence "
                "references it @m.dorv.yaml:15:26",
            }));
}

}  // namespace
