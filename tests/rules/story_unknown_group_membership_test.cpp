// Cases of dorv/structure/story-unknown-group-membership: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/story_cases.h"

namespace {

using namespace rules_testing;

using StoryUnknownGroupMembership = ExtensionRuleTest;

// Findings come in document order: actors, then work objects, then edges sentence by sentence.
TEST_F(StoryUnknownGroupMembership, Cases) {
  // ghost appears twice and each occurrence is reported. The number 7 is skipped, and office on
  // the third edge is declared, so only desk is reported there.
  const std::string story = Story("s", R"(groups:
  - name: office
actors:
  - {name: clerk, groups: [office, ghost, 7, ghost]}
  - {annotation: nameless, groups: [nowhere]}
sentences:
  - sequenceNumber: 1
    workObjects: [{name: form, groups: [files]}]
    edges:
      - {from: {actor: clerk}, to: {workObject: form}, label: fills in, groups: [desk]}
      - {from: {actor: clerk}, to: {workObject: form}, label: '', groups: [desk]}
      - {from: {}, to: {actor: ''}, groups: [office, desk]}
  - sequenceNumber: 2
    edges:
      - {from: {workObject: form}, to: {actor: clerk}, label: "says \"hi\"", groups: [desk]}
)");
  // An edge is named by its label when the label is non-empty, quoted and escaped. Otherwise it is
  // named by its ends as kind:name joined by an arrow, with ? for an end that names nothing and an
  // empty name left blank. A nameless actor is shown with an empty name.
  EXPECT_EQ(Run("dorv/structure/story-unknown-group-membership", story),
            (Lines{
                "domain-story \"s\" actor \"clerk\" claims membership in undeclared group \"ghost\" @m.dorv.yaml:8:36",
                "domain-story \"s\" actor \"clerk\" claims membership in undeclared group \"ghost\" @m.dorv.yaml:8:46",
                "domain-story \"s\" actor \"\" claims membership in undeclared group \"nowhere\" @m.dorv.yaml:9:37",
                "domain-story \"s\" work-object \"form\" claims membership in undeclared group \"files\" "
                "@m.dorv.yaml:12:41",
                "domain-story \"s\" edge \"fills in\" claims membership in undeclared group \"desk\" "
                "@m.dorv.yaml:14:82",
                "domain-story \"s\" edge actor:clerk \u2192 workObject:form claims membership in undeclared group "
                "\"desk\" @m.dorv.yaml:15:76",
                "domain-story \"s\" edge ? \u2192 actor: claims membership in undeclared group \"desk\" "
                "@m.dorv.yaml:16:54",
                "domain-story \"s\" edge \"says \\\"hi\\\"\" claims membership in undeclared group \"desk\" "
                "@m.dorv.yaml:19:87",
            }));
}

}  // namespace
