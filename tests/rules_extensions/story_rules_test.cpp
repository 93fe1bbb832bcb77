// The domain-story rules: sentences and edges present, declarations drawn,
// groups claimed and registered, names declared once.

#include <gtest/gtest.h>

#include "extension_fixture.h"

namespace {

using extension_testing::ExtensionRuleTest;
using extension_testing::Lines;

// A story named `name` in domain d: the header takes lines 1-4, so `body`
// starts on line 5.
std::string Story(std::string_view name, std::string_view body) {
  // The story name and scope take two lines after kStoryHeader, so the name value sits at 3:7,
  // just after "name: ". The no-sentences findings point there.
  return std::string(extension_testing::kStoryHeader) + "name: " + std::string(name) + "\nscope: {domain: d}\n" +
         std::string(body);
}

// One sentence with one edge from an actor to a work object. It is the smallest body that
// satisfies both the sentences rule and the edges rule.
const char kOneSentence[] = R"(sentences:
  - sequenceNumber: 1
    edges: [{from: {actor: clerk}, to: {workObject: form}}]
)";

using StoryRules = ExtensionRuleTest;

TEST_F(StoryRules, StoryWithoutSentences) {
  struct Case {
    const char* body;
    Lines want;
  };
  // An empty body, an empty list, null and a mapping all count as having no sentences. A list with
  // any item, even the scalar 7, does not.
  const Case cases[] = {
      {"", {"domain-story \"s\" has no sentences @m.dorv.yaml:3:7"}},
      {"sentences: []\n", {"domain-story \"s\" has no sentences @m.dorv.yaml:3:7"}},
      {"sentences: null\n", {"domain-story \"s\" has no sentences @m.dorv.yaml:3:7"}},
      {"sentences: {sequenceNumber: 1}\n", {"domain-story \"s\" has no sentences @m.dorv.yaml:3:7"}},
      {"sentences: [7]\n", {}},  // an item of any kind is a sentence here
      {kOneSentence, {}},
  };
  // Each case runs on its own, and the body is streamed on failure to show which case broke.
  for (const Case& c : cases) EXPECT_EQ(Run(rules::newStoryWithoutSentencesRule, Story("s", c.body)), c.want) << c.body;
}

TEST_F(StoryRules, StoryWithoutSentencesWalksStoriesByName) {
  // b.dorv.yaml holds two documents. The second story's name sits at b.dorv.yaml:8:7: four lines
  // for the first story, one for "---", two header lines, then the name. The quoted '7' is read as
  // the text "7".
  Load({{"a.dorv.yaml", Story("zeta", "")}, {"b.dorv.yaml", Story("alpha", "") + "---\n" + Story("'7'", "")}});
  // Findings come in story-name byte order ("7" < "alpha" < "zeta"), not in file or document
  // order.
  EXPECT_EQ(Check(*rules::newStoryWithoutSentencesRule()),
            (Lines{"domain-story \"7\" has no sentences @b.dorv.yaml:8:7",
                   "domain-story \"alpha\" has no sentences @b.dorv.yaml:3:7",
                   "domain-story \"zeta\" has no sentences @a.dorv.yaml:3:7"}));
}

TEST_F(StoryRules, StoryWithoutSentencesAtTheZeroLocationWithoutName) {
  // The resolver keys no story without a name; a model built some other way may hold one.
  Load({{"m.dorv.yaml", std::string(extension_testing::kStoryHeader) + "scope: {domain: d}\n"}});
  // The story is put into the model map by hand under the key "d/", skipping the resolver, so a
  // nameless story reaches the rule.
  resolution_.Model.Extensions.DomainStorytelling.Stories["d/"] = model::DomainStoryView(files_[0].Documents()[0]);
  // A nameless story is reported with an empty name at the zero location.
  EXPECT_EQ(Check(*rules::newStoryWithoutSentencesRule()), (Lines{"domain-story \"\" has no sentences @:0:0"}));
}

TEST_F(StoryRules, StorySentenceWithoutEdges) {
  // The sentence at 0x2 has no edges key, and '5' has a mapping instead of a list. The anchored
  // list counts as edges, but its alias does not. The plain scalar is a sentence with nothing at
  // all.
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
  // Each finding points at the start of its sentence item, column 5 after "  - ". Sequence numbers
  // that are not plain decimal integers (0x2, the quoted '5', the scalar) print as 0.
  EXPECT_EQ(Run(rules::newStorySentenceWithoutEdgesRule, story),
            (Lines{
                "domain-story \"s\" sentence 1 has no edges @m.dorv.yaml:6:5",
                "domain-story \"s\" sentence 0 has no edges @m.dorv.yaml:8:5",
                // the rule reads the tree as written: an alias is no list
                "domain-story \"s\" sentence 4 has no edges @m.dorv.yaml:11:5",
                "domain-story \"s\" sentence 0 has no edges @m.dorv.yaml:13:5",
                "domain-story \"s\" sentence 0 has no edges @m.dorv.yaml:15:5",
            }));
  EXPECT_EQ(Run(rules::newStorySentenceWithoutEdgesRule, Story("s", kOneSentence)), Lines{});
}

TEST_F(StoryRules, StoryOrphanActor) {
  // manager is referenced only as the to end of an edge whose from end names an undeclared actor,
  // ghost. The ends 12 and [boss] are a number and a list.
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
  EXPECT_EQ(Run(rules::newStoryOrphanActorRule, story),
            (Lines{"domain-story \"s\" declares actor \"boss\" but no edge references it @m.dorv.yaml:7:11",
                   "domain-story \"s\" declares actor \"form\" but no edge references it @m.dorv.yaml:8:11"}));
}

// Sentence 1 declares a nameless work object and one named clerk, while its only edge uses clerk
// as an actor end.
TEST_F(StoryRules, StoryOrphanWorkObject) {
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
  // Each finding points at the name value inside the flow list, e.g. 7:40 for "letter".
  // Declarations are matched only against edges of the same sentence, and the nameless work object
  // is skipped.
  EXPECT_EQ(Run(rules::newStoryOrphanWorkObjectRule, withAnchor),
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

TEST_F(StoryRules, StoryOrphanGroup) {
  // Each declared group is claimed through a different route: office by an actor, field by a work
  // object and edge-only by an edge. unused is claimed by nothing. The member 7 in clerk's groups
  // is not text.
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
  // Only unused is reported, at its name value 8:11. The nameless group and the number 7 give no
  // finding.
  EXPECT_EQ(Run(rules::newStoryOrphanGroupRule, story),
            (Lines{"domain-story \"s\" declares group \"unused\" but no actor, work-object, or edge claims it as "
                   "membership @m.dorv.yaml:8:11"}));
}

TEST_F(StoryRules, StoryUnknownGroupMembership) {
  // The edges cover four ways to describe an edge: a text label, an empty label, a from end with
  // no kind and an actor end with an empty name, and a label holding quotes.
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
  // Each undeclared membership is reported at its own list item, so ghost shows twice (8:36 and
  // 8:46). An edge with a non-empty label is named by its quoted label. Otherwise it is named
  // "kind:name → kind:name", with "?" for an end without a kind. Quotes in a label are escaped in
  // the message.
  EXPECT_EQ(Run(rules::newStoryUnknownGroupMembershipRule, story),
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

TEST_F(StoryRules, StoryDuplicateActorAndGroupNames) {
  // The groups list is flow style on the first body line, so its repeated g sits at 5:39.
  // kOneSentence is appended so the story is otherwise complete.
  const std::string story = Story("s", R"(groups: [{name: g}, {name: h}, {name: g}]
actors:
  - name: a
  - name: b
  - name: a
  - {annotation: nameless}
  - name: a
)" + std::string(kOneSentence));
  // The first a, at 7:11, is not reported; each later repeat is. The nameless actor takes no part
  // in the count.
  EXPECT_EQ(Run(rules::newStoryDuplicateActorNameRule, story),
            (Lines{"domain-story \"s\" declares actor \"a\" more than once in actors[] @m.dorv.yaml:9:11",
                   "domain-story \"s\" declares actor \"a\" more than once in actors[] @m.dorv.yaml:11:11"}));
  // Check is called without a new Load, so it works on the story that Run just loaded.
  EXPECT_EQ(Check(*rules::newStoryDuplicateGroupNameRule()),
            (Lines{"domain-story \"s\" declares group \"g\" more than once in groups[] @m.dorv.yaml:5:39"}));

  // Each story has a set of its own.
  Load({{"m.dorv.yaml", Story("s", "actors: [{name: a}]\ngroups: [{name: g}]\n") + "---\n" +
                            Story("t", "actors: [{name: a}]\ngroups: [{name: g}]\n")}});
  // Two stories in one file share names without any finding, which shows that duplicates are
  // counted per story.
  EXPECT_EQ(Check(*rules::newStoryDuplicateActorNameRule()), Lines{});
  EXPECT_EQ(Check(*rules::newStoryDuplicateGroupNameRule()), Lines{});
}

TEST_F(StoryRules, StoryDuplicateWorkObjectInSentence) {
  // w appears twice in sentence 1 and again in sentence 2.
  const std::string story = Story("s", R"(sentences:
  - sequenceNumber: 1
    workObjects: [{name: w}, {name: v}, {name: w}]
    edges: [{from: {actor: a}, to: {workObject: w}}]
  - sequenceNumber: 2
    workObjects: [{name: w}, {name: v}]
    edges: [{from: {actor: a}, to: {workObject: w}}]
)");
  // Only the second w of sentence 1 is reported, at 7:48. Sentence 2 declaring w again gives
  // nothing, because repeats are counted within a sentence.
  EXPECT_EQ(Run(rules::newStoryDuplicateWorkObjectInSentenceRule, story),
            (Lines{"domain-story \"s\" sentence 1 declares work-object \"w\" more than once in workObjects[] "
                   "@m.dorv.yaml:7:48"}));
}

}  // namespace
