// Cases of dorv/modeling/story-orphan-group: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/story_cases.h"

namespace {

using namespace rules_testing;

using StoryOrphanGroup = ExtensionRuleTest;

TEST_F(StoryOrphanGroup, Cases) {
  // office is claimed by an actor, field by a work object and edge-only by an edge. The nameless
  // group is not judged, and the number 7 in the actor's groups raises nothing.
  const std::string story = Story("s", R"(groups:
  - name: office
  - name: field
  - name: unused
  - name: edge-only
  - description: nameless
actors:
  - {name: clerk, groups: [office, 7]}
sentences:
  - sequenceNumber: 1
    workObjects: [{name: form, groups: [field]}]
    edges:
      - {from: {actor: clerk}, to: {workObject: form}, groups: [edge-only]}
)");
  EXPECT_EQ(Run("dorv/modeling/story-orphan-group", story),
            (Lines{"domain-story \"s\" declares group \"unused\" but no actor, work-object, or edge claims it as "
                   "membership @m.dorv.yaml:8:11"}));
}

}  // namespace
