// Cases of dorv/modeling/story-orphan-actor: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/story_cases.h"

namespace {

using namespace rules_testing;

using StoryOrphanActor = ExtensionRuleTest;

TEST_F(StoryOrphanActor, Cases) {
  const std::string story = Story("s", R"(actors:
  - name: clerk
  - name: boss
  - name: form
  - name: manager
  - annotation: nameless
  - 7
sentences:
  - sequenceNumber: 1
    edges:
      - {from: {actor: clerk}, to: {workObject: form}}
      - {from: {actor: ghost}, to: {actor: manager}}
  - sequenceNumber: 2
    edges:
      - {from: {actor: 12}, to: {actor: [boss]}}
)");
  // boss is named only by ends that are no text; form only as a work object;
  // ghost is drawn but never declared, which is fine.
  EXPECT_EQ(Run("dorv/modeling/story-orphan-actor", story),
            (Lines{"domain-story \"s\" declares actor \"boss\" but no edge references it @m.dorv.yaml:7:11",
                   "domain-story \"s\" declares actor \"form\" but no edge references it @m.dorv.yaml:8:11"}));
}

}  // namespace
