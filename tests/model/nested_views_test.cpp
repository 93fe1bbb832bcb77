// The views of the nested shapes of stories, features and core documents read
// the keys their formats spell: a misspelt key would read as absent and silence
// the rules built on it.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include <absl/container/flat_hash_set.h>

#include "model/feature_views.h"
#include "model/fixture.h"
#include "model/story_views.h"
#include "model/views.h"

namespace {

using testing_model::Doc;
using testing_model::OneDocument;

// One expectation: the label printed when it fails, the node an accessor returned, and the text
// that node should hold.
struct KeyCase {
  std::string Accessor;
  ast::Node Node;
  std::string_view Text;
};

// Every case is checked even after one fails, because EXPECT_EQ does not stop the test. The
// accessor label is streamed into the failure message, so a misread key names itself.
void ExpectTexts(const std::vector<KeyCase>& cases) {
  for (const KeyCase& c : cases) EXPECT_EQ(model::TextOf(c.Node), c.Text) << c.Accessor;
}

// Each key in the story gets a distinct value. If an accessor read the wrong key, it would return
// absent or another key's text, and the comparison below would catch it.
TEST(StoryViewsTest, EachAccessorReadsItsKey) {
  OneDocument document(Doc("domain-story", "s",
                           "scope: {domain: d}\n"
                           "groups: [{name: team}]\n"
                           "actors: [{name: clerk, groups: [team]}]\n"
                           "sentences:\n"
                           "  - sequenceNumber: 2\n"
                           "    workObjects: [{name: form, groups: [paper]}]\n"
                           "    edges:\n"
                           "      - {from: {actor: clerk}, to: {workObject: form}, label: fills, groups: [desk]}",
                           testing_model::kDomainStorytelling));
  model::DomainStoryView story(document.Root());
  std::vector<model::SentenceView> sentences = model::SentencesOf(story);
  // These ASSERTs stop the test before the [0] lookups below can index an empty vector.
  ASSERT_EQ(sentences.size(), 1u);
  const model::SentenceView& sentence = sentences[0];
  ASSERT_EQ(sentence.WorkObjectList().size(), 1u);
  ASSERT_EQ(sentence.EdgeList().size(), 1u);
  model::WorkObjectView workObject = sentence.WorkObjectList()[0];
  model::EdgeView edge = sentence.EdgeList()[0];
  ASSERT_EQ(model::StoryGroupsOf(story).size(), 1u);
  ASSERT_EQ(model::StoryActorsOf(story).size(), 1u);
  model::StoryActorView actor = model::StoryActorsOf(story)[0];

  ExpectTexts({
      {"group Name", model::StoryGroupsOf(story)[0].Name(), "team"},
      {"actor Name", actor.Name(), "clerk"},
      {"actor Groups", actor.Groups().At(0), "team"},
      {"work object Name", workObject.Name(), "form"},
      {"work object Groups", workObject.Groups().At(0), "paper"},
      {"edge From Actor", edge.From().Actor(), "clerk"},
      {"edge To WorkObject", edge.To().WorkObject(), "form"},
      {"edge Label", edge.Label(), "fills"},
      {"edge Groups", edge.Groups().At(0), "desk"},
  });
  // The sequence number is read as an integer rather than as text, so it is checked apart from
  // ExpectTexts.
  EXPECT_EQ(sentence.SequenceNumber().Int(), 2);
}

// The third edge is a bare scalar rather than a mapping. This shows that an edge which is not a
// mapping still yields its two ends.
TEST(StoryViewsTest, EdgeEndsAreEachEdgesFromThenToAndKeepMissingEnds) {
  OneDocument document(Doc("domain-story", "s",
                           "sentences:\n"
                           "  - edges:\n"
                           "      - {from: {actor: a}, to: {workObject: w}}\n"
                           "      - {from: {workObject: v}}\n"
                           "      - 7",
                           testing_model::kDomainStorytelling));
  model::SentenceView sentence = model::SentencesOf(model::DomainStoryView(document.Root()))[0];
  std::vector<std::string> ends;
  // EdgeEnds yields the from end and then the to end of each edge, so three edges give six
  // entries. The first edge gives "a|" and "|w". The second gives "|v" and an absent to. The
  // scalar 7 gives two absent ends.
  for (const model::EdgeEndView& end : sentence.EdgeEnds()) {
    if (!end.Exists()) {
      ends.push_back("absent");
      continue;
    }
    // An end that exists prints as actor|workObject, with empty text for whichever key it lacks.
    ends.push_back(std::string(model::TextOf(end.Actor())) + "|" + std::string(model::TextOf(end.WorkObject())));
  }
  EXPECT_EQ(ends, (std::vector<std::string>{"a|", "|w", "|v", "absent", "absent", "absent"}));
  // A sentence without edges or work objects has none, and nothing fails on it.
  EXPECT_TRUE(model::SentenceView().EdgeEnds().empty());
  EXPECT_TRUE(model::SentenceView().WorkObjectList().empty());
}

// Every given, when, then and scope key of the feature format is filled with its own value, so a
// misspelt key shows up as wrong text.
TEST(FeatureViewsTest, EachAccessorReadsItsKey) {
  OneDocument document(Doc("feature", "f",
                           "scope: {domain: d, processManager: p}\n"
                           "scenarios:\n"
                           "  - name: s\n"
                           "    given: [{boundedContext: b, aggregate: a, event: placed}]\n"
                           "    when: {command: place, actor: clerk, event: paid, timer: late, query: find}\n"
                           "    then:\n"
                           "      events: [{event: shipped}]\n"
                           "      rejection: {invariant: stock}\n"
                           "      emits: [{boundedContext: b, dynamicConsistencyBoundary: u, command: ship}]\n"
                           "      setTimers: [soon]\n"
                           "      cancelTimers: [late]\n"
                           "      state: waiting\n"
                           "      ended: over\n"
                           "      result: found\n"
                           "      readModel: rows",
                           testing_model::kGivenWhenThen));
  model::FeatureView feature(document.Root());
  model::ScenarioView scenario(feature.Scenarios().At(0));
  model::WhenView when = model::WhenOf(scenario);
  model::ThenView then = model::ThenOf(scenario);
  // These size checks guard the [0] lookups into the given, event and emit lists.
  std::vector<model::EventReferenceView> given = model::GivenEventsOf(scenario);
  ASSERT_EQ(given.size(), 1u);
  ASSERT_EQ(then.EventList().size(), 1u);
  ASSERT_EQ(then.EmitList().size(), 1u);

  // Most entries read a scalar straight off a view. SetTimers and CancelTimers are lists and are
  // read through At(0). The scope entry goes through ScopeParts rather than the scenario.
  ExpectTexts({
      {"given BoundedContext", given[0].BoundedContext(), "b"},
      {"given Aggregate", given[0].Aggregate(), "a"},
      {"given Event", given[0].Event(), "placed"},
      {"when Command", when.Command(), "place"},
      {"when Actor", when.Actor(), "clerk"},
      {"when Event", when.Event(), "paid"},
      {"when Timer", when.Timer(), "late"},
      {"when Query", when.Query(), "find"},
      {"then Events", then.EventList()[0].Event(), "shipped"},
      {"then Rejection Invariant", then.Rejection().Invariant(), "stock"},
      {"then Emits Command", then.EmitList()[0].Command(), "ship"},
      {"then Emits DynamicConsistencyBoundary", then.EmitList()[0].DynamicConsistencyBoundary(), "u"},
      {"then SetTimers", then.SetTimers().At(0), "soon"},
      {"then CancelTimers", then.CancelTimers().At(0), "late"},
      {"then State", then.State(), "waiting"},
      {"then Ended", then.Ended(), "over"},
      {"then Result", then.Result(), "found"},
      {"then ReadModel", then.ReadModel(), "rows"},
      {"scope ProcessManagerNode", feature.ScopeParts().ProcessManagerNode(), "p"},
  });
}

// The scenario has a then with an empty events list, and no given or when. This separates an
// absent step from a present step that is empty.
TEST(FeatureViewsTest, AScenarioWithoutStepsReadsAsAbsent) {
  OneDocument document(
      Doc("feature", "f", "scenarios: [{name: s, then: {events: []}}]", testing_model::kGivenWhenThen));
  model::ScenarioView scenario(model::FeatureView(document.Root()).Scenarios().At(0));
  EXPECT_FALSE(model::WhenOf(scenario).Exists());
  // Accessors on an absent when still return nodes. Those nodes report absent rather than failing.
  EXPECT_FALSE(model::WhenOf(scenario).Command().Exists());
  EXPECT_TRUE(model::GivenEventsOf(scenario).empty());
  // Then exists even though its event list is empty. Exists reflects the key being present, not
  // its content.
  EXPECT_TRUE(model::ThenOf(scenario).Exists());
  EXPECT_FALSE(model::ThenOf(scenario).Rejection().Invariant().Exists());
  EXPECT_TRUE(model::ThenOf(scenario).EventList().empty());
}

// Nested core shapes are reached from the generic base view by raw field name. This checks that
// their typed views read the keys the document spells.
TEST(CoreNestedViewsTest, EachAccessorReadsItsKey) {
  OneDocument document(Doc("event-handler", "h",
                           "scope: {domain: d, readModel: r}\n"
                           "invariants: [{name: positive, rule: never below zero}]\n"
                           "sideEffects: [{type: external-call, externalSystem: mailer, rule: r}]"));
  // DocumentViewBase reads fields by the literal keys "invariants" and "sideEffects". The typed
  // NamedRuleView and SideEffectView wrap the first entry of each.
  model::DocumentViewBase view(document.Root());
  model::NamedRuleView invariant(view.Field("invariants").At(0));
  model::SideEffectView sideEffect(view.Field("sideEffects").At(0));
  ExpectTexts({
      {"invariant Name", invariant.Name(), "positive"},
      {"invariant Rule", invariant.Rule(), "never below zero"},
      {"side effect ExternalSystem", sideEffect.ExternalSystem(), "mailer"},
      {"scope ReadModelNode", view.ScopeParts().ReadModelNode(), "r"},
  });
}

// Rules, pages and the tree print and compare "" for a name that is no text.
TEST(NameTextTest, TheNameOnlyWhenItIsText) {
  // Each case pairs a name as written in the document with the text NameText should give for it.
  struct Case {
    std::string Name;
    std::string_view Text;
  };
  // The quoted '7' is a string, so it gives "7". A bare 7, true, null, a list and a map are not
  // text, so each gives "".
  const Case cases[] = {{"order", "order"}, {"'7'", "7"},    {"7", ""},     {"true", ""},
                        {"null", ""},       {"[order]", ""}, {"{a: b}", ""}};
  for (const Case& c : cases) {
    // The case name is passed as the document's name, so NameText reads it back through the
    // aggregate view.
    OneDocument document(Doc("aggregate", c.Name));
    EXPECT_EQ(model::NameText(model::AggregateView(document.Root())), c.Text) << c.Name;
  }
  OneDocument feature(Doc("feature", "f", "scenarios: [{name: first}, {when: {}}]", testing_model::kGivenWhenThen));
  // The second scenario has no name key, so its name text is "".
  std::vector<model::ScenarioView> scenarios = model::ViewsOf<model::ScenarioView>(feature.Root().Field("scenarios"));
  EXPECT_EQ(model::NameText(scenarios.at(0)), "first");
  EXPECT_EQ(model::NameText(scenarios.at(1)), "");
  // A default AggregateView wraps no node and still yields "".
  EXPECT_EQ(model::NameText(model::AggregateView()), "");
}

// NameTextsOf gathers into a set, so repeated names collapse into one entry.
TEST(NameTextsOfTest, GathersTheNameTextsAndSkipsTheRest) {
  OneDocument document(
      Doc("process-manager", "p", "timers: [{name: a}, {name: 3}, {name: [x]}, {at: f}, b, {name: a}, {name: ''}]"));
  std::vector<model::TimerView> timers = model::ViewsOf<model::TimerView>(document.Root().Field("timers"));
  EXPECT_EQ(model::NameTextsOf(timers), (absl::flat_hash_set<std::string_view>{"a", ""}));
  // An empty input gives an empty set.
  EXPECT_TRUE(model::NameTextsOf(std::vector<model::TimerView>{}).empty());
}

}  // namespace
