/*
 * Exercises the model layer: composite keys built from a document's scope and name, the typed
 * views over parsed nodes, the kind table, and the publishing index that links commands to the
 * events they may publish. Views only point into parsed trees, so each test keeps its trees alive
 * through OneDocument or the fixture's file_. PublishingTest loads commands and events into
 * ModelMaps under their core keys, builds a Model, and reads the index through PublishersOf,
 * HasPublisher and PublishedEvent. Several tests check those answers against a plain walk that
 * applies CommandMayPublish to every pair. Other tests cover moves, concurrent readers, work run
 * beside the build, mapping roles and language tags.
 */
#include "model/model.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/fixture.h"
#include "model/kinds.h"

namespace {

using testing_model::Doc;
using testing_model::OneDocument;
using testing_model::Parse;

// Empty parts are kept as empty segments. An event without aggregate gets two slashes in a row,
// and an all-empty feature key is three slashes before the name.
TEST(CompositeKeyTest, KeyFunctionsJoinTheirPartsWithSlashes) {
  EXPECT_EQ(model::SubdomainKey("d", "s"), "d/s");
  EXPECT_EQ(model::AggregateKey("d", "b", "a"), "d/b/a");
  EXPECT_EQ(model::EventKey("d", "b", "", "e"), "d/b//e");
  EXPECT_EQ(model::CommandKey("d", "b", "u", "c"), "d/b/u/c");
  EXPECT_EQ(model::FeatureKey("", "", "", "f"), "///f");
}

TEST(CompositeKeyTest, CoreDocumentKeys) {
  struct Case {
    std::string Kind;
    std::string Name;
    std::string Body;
    std::optional<std::string> Key;
  };
  // Name-only kinds ignore their scope, and domain-scoped kinds give "domain/name".
  // Aggregate-level kinds give "domain/boundedContext/name". Events and commands add a unit slot,
  // left empty when there is none, as in "d/b//e". For commands the aggregate wins over the
  // boundary, and an empty aggregate yields to it, as in "d/b/x/c". A quoted empty name is still
  // text, so that domain's key is the empty string, unlike the number 12 or the boolean true.
  const Case cases[] = {
      {"domain", "sales", "", "sales"},
      {"context-mapping", "m", "scope: {domain: d}", "m"},
      {"subdomain", "s", "scope: {domain: d}", "d/s"},
      {"bounded-context", "b", "scope: {domain: d}", "d/b"},
      {"event-handler", "h", "scope: {domain: d}", "d/h"},
      {"policy", "p", "scope: {domain: d}", "d/p"},
      {"process-manager", "pm", "scope: {domain: d}", "d/pm"},
      {"external-system", "x", "scope: {domain: d}", "d/x"},
      {"aggregate", "a", "scope: {domain: d, boundedContext: b}", "d/b/a"},
      {"aggregate", "a", "", "//a"},
      {"dynamic-consistency-boundary", "x", "scope: {domain: d, boundedContext: b}", "d/b/x"},
      {"read-model", "r", "scope: {domain: d, boundedContext: b}", "d/b/r"},
      {"query", "q", "scope: {domain: d, boundedContext: b}", "d/b/q"},
      {"entity", "e", "scope: {domain: d, boundedContext: b}", "d/b/e"},
      {"value-object", "v", "scope: {domain: d, boundedContext: b}", "d/b/v"},
      {"domain-service", "s", "scope: {domain: d, boundedContext: b}", "d/b/s"},
      {"actor", "c", "scope: {domain: d, boundedContext: b}", "d/b/c"},
      {"event", "e", "scope: {domain: d, boundedContext: b}", "d/b//e"},
      {"event", "e", "scope: {domain: d, boundedContext: b, aggregate: a}", "d/b/a/e"},
      {"command", "c", "scope: {domain: d, boundedContext: b, aggregate: a, dynamicConsistencyBoundary: x}", "d/b/a/c"},
      {"command", "c", "scope: {domain: d, boundedContext: b, aggregate: '', dynamicConsistencyBoundary: x}",
       "d/b/x/c"},
      // A scope part that is not text is the empty part.
      {"aggregate", "a", "scope: {domain: 12, boundedContext: b}", "/b/a"},
      {"aggregate", "a", "scope: [d, b]", "//a"},
      // No text name: no key for any kind.
      {"aggregate", "12", "scope: {domain: d, boundedContext: b}", std::nullopt},
      {"domain", "true", "", std::nullopt},
      {"domain", "''", "", ""},
      // Not a core kind.
      {"feature", "f", "scope: {domain: d, boundedContext: b}", std::nullopt},
      {"domain-story", "s", "scope: {domain: d}", std::nullopt},
      {"aggregat", "a", "scope: {domain: d, boundedContext: b}", std::nullopt},
  };
  for (const Case& c : cases) {
    OneDocument document(Doc(c.Kind, c.Name, c.Body));
    // The kind is passed on its own, so a misspelt kind such as "aggregat" gets no key even though
    // its scope is complete.
    EXPECT_EQ(model::KeyForCoreDocument(document.Root(), c.Kind), c.Key) << c.Kind << " " << c.Name << " " << c.Body;
  }
}

// A feature's unit is its aggregate; readModel r loses to aggregate a in the first row, and an
// empty aggregate yields to the boundary. A process manager or read model alone also fills the
// slot. With no unit the slot stays empty, as in "d/b//f", and kinds other than feature get no
// key.
TEST(CompositeKeyTest, FeatureKeysUseTheFirstUnitOfTheScope) {
  struct Case {
    std::string Kind;
    std::string Body;
    std::optional<std::string> Key;
  };
  const Case cases[] = {
      {"feature", "scope: {domain: d, boundedContext: b, aggregate: a, readModel: r}", "d/b/a/f"},
      {"feature", "scope: {domain: d, boundedContext: b, aggregate: '', dynamicConsistencyBoundary: x}", "d/b/x/f"},
      {"feature", "scope: {domain: d, boundedContext: b, processManager: p}", "d/b/p/f"},
      {"feature", "scope: {domain: d, boundedContext: b, readModel: r}", "d/b/r/f"},
      {"feature", "scope: {domain: d, boundedContext: b}", "d/b//f"},
      {"scenario", "scope: {domain: d, boundedContext: b}", std::nullopt},
      {"aggregate", "scope: {domain: d, boundedContext: b}", std::nullopt},
  };
  for (const Case& c : cases) {
    OneDocument document(Doc(c.Kind, "f", c.Body, testing_model::kGivenWhenThen));
    EXPECT_EQ(model::KeyForGivenWhenThenDocument(document.Root(), c.Kind), c.Key) << c.Kind << " " << c.Body;
  }
}

TEST(ScopeTextTest, GivesTextOrNothing) {
  // A bare mapping without the envelope is enough, as ScopeText only reads fields of the node it
  // is given.
  OneDocument document("scope: {domain: d, count: 3, quoted: '3', list: [a], empty: ''}");
  ast::Node scope = document.Root().Field("scope");
  EXPECT_EQ(model::ScopeText(scope, "domain"), "d");
  // Unquoted 3 is a number and the list is a sequence, so both give "" like a missing field does;
  // the quoted '3' is text.
  EXPECT_EQ(model::ScopeText(scope, "count"), "");
  EXPECT_EQ(model::ScopeText(scope, "quoted"), "3");
  EXPECT_EQ(model::ScopeText(scope, "list"), "");
  EXPECT_EQ(model::ScopeText(scope, "missing"), "");
  // A null node gives "" rather than failing.
  EXPECT_EQ(model::ScopeText(ast::Node(), "domain"), "");
}

TEST(ViewTest, AccessorsReadTheirLowerCamelCaseKey) {
  OneDocument document(Doc("aggregate", "order",
                           "scope: {domain: d}\nidentifiedBy: {source: state, field: id}\nstate: {}\ndescription: x"));
  model::AggregateView view(document.Root());
  EXPECT_TRUE(view.Exists());
  // The accessor returns the identifiedBy node, and its nested field is read with the node's own
  // Field.
  EXPECT_EQ(view.IdentifiedBy().Field("field").Text(), "id");
  EXPECT_EQ(view.APIVersion().Text(), testing_model::kCore);
  EXPECT_EQ(view.Kind().Text(), "aggregate");
  EXPECT_EQ(view.Name().Text(), "order");
  EXPECT_EQ(view.Description().Text(), "x");
  EXPECT_FALSE(view.Invariants().Exists());
  EXPECT_TRUE(view.HasField("state"));
  // A default view does not exist, and asking it for a field yields another non-existing node
  // rather than failing.
  EXPECT_FALSE(model::AggregateView().Exists());
  EXPECT_FALSE(model::AggregateView().Name().Exists());
}

TEST(ViewTest, ScenarioViewWrapsOneItemOfScenarios) {
  OneDocument document(Doc("feature", "f", "scenarios:\n- {name: s, given: [], when: {}, then: [], description: x}",
                           testing_model::kGivenWhenThen));
  model::FeatureView feature(document.Root());
  // The view wraps one item of the scenarios sequence; At(1) past the end gives a node whose view
  // does not exist.
  model::ScenarioView scenario(feature.Scenarios().At(0));
  EXPECT_EQ(scenario.Name().Text(), "s");
  EXPECT_EQ(scenario.Description().Text(), "x");
  EXPECT_EQ(scenario.Given().Kind(), ast::NodeKind::kSequence);
  EXPECT_EQ(scenario.When().Kind(), ast::NodeKind::kMapping);
  EXPECT_TRUE(scenario.HasField("then"));
  EXPECT_FALSE(model::ScenarioView(feature.Scenarios().At(1)).Exists());
}

TEST(ViewTest, AProcessManagerConsumesItsStartsWhenThenItsEventReactions) {
  OneDocument manager(Doc("process-manager", "p",
                          "startsWhen: [{boundedContext: b, event: started}, 7]\n"
                          "reactions:\n"
                          "  - {when: {timer: t}, rule: r}\n"
                          "  - {when: {boundedContext: b, aggregate: a, event: moved}, rule: r}\n"
                          "  - {when: {event: null}, rule: r}\n"
                          "  - {when: event, rule: r}\n"
                          "  - {rule: r}"));
  model::ProcessManagerView view(manager.Root());
  std::vector<std::string> consumed;
  for (const model::EventReferenceView& reference : view.ConsumedEvents())
    consumed.push_back(std::string(model::TextOf(reference.Event())) + "@" +
                       std::to_string(reference.Root().Location().Line));
  // An event key counts whatever its value; a timer, a scalar and a missing when do not.
  EXPECT_EQ(consumed, (std::vector<std::string>{"started@5", "@5", "moved@8", "@9"}));
  // ReactionList keeps every item whatever its when, so all five reactions come back.
  std::vector<model::ReactionView> reactions = view.ReactionList();
  ASSERT_EQ(reactions.size(), 5u);
  EXPECT_TRUE(reactions[0].OnTimer());
  EXPECT_FALSE(reactions[0].OnEvent());
  // A when that is a scalar makes neither a timer reaction nor an event reaction.
  EXPECT_FALSE(reactions[3].OnEvent());
}

// The model hands out its features and stories in name order, equal names in
// key order, as a sort of the maps would.
TEST(NameOrderTest, FeaturesAndStoriesComeByNameThenByKey) {
  using testing_model::kDomainStorytelling;
  using testing_model::kGivenWhenThen;
  // The two features named a have identical text, so they are told apart below by their raw node
  // addresses.
  OneDocument b(Doc("feature", "b", "", kGivenWhenThen));
  OneDocument firstA(Doc("feature", "a", "", kGivenWhenThen));
  OneDocument secondA(Doc("feature", "a", "", kGivenWhenThen));
  OneDocument late(Doc("domain-story", "late", "", kDomainStorytelling));
  OneDocument early(Doc("domain-story", "early", "", kDomainStorytelling));
  model::ModelMaps maps;
  // Keys are chosen against the names: b sits under "1", between the two a's under "0" and "2".
  // Name order and key order therefore disagree, and equal names fall back to key order.
  maps.Extensions.GivenWhenThen.Features.emplace("1", model::FeatureView(b.Root()));
  maps.Extensions.GivenWhenThen.Features.emplace("2", model::FeatureView(secondA.Root()));
  maps.Extensions.GivenWhenThen.Features.emplace("0", model::FeatureView(firstA.Root()));
  maps.Extensions.DomainStorytelling.Stories.emplace("d/late", model::DomainStoryView(late.Root()));
  maps.Extensions.DomainStorytelling.Stories.emplace("d/early", model::DomainStoryView(early.Root()));
  const model::Model built(std::move(maps));

  // Raw node pointers identify each document, since firstA and secondA would print the same.
  std::vector<const yaml::RawNode*> features;
  for (const model::FeatureView& feature : built.FeaturesByName()) features.push_back(feature.Root().Raw());
  EXPECT_EQ(features, (std::vector<const yaml::RawNode*>{firstA.Root().Raw(), secondA.Root().Raw(), b.Root().Raw()}));
  std::vector<const yaml::RawNode*> stories;
  for (const model::DomainStoryView& story : built.StoriesByName()) stories.push_back(story.Root().Raw());
  EXPECT_EQ(stories, (std::vector<const yaml::RawNode*>{early.Root().Raw(), late.Root().Raw()}));
  // A default-built model holds no features.
  EXPECT_TRUE(model::Model().FeaturesByName().empty());
}

TEST(KindTableTest, EveryKindHasOneRowAndTheCoreRowsFillTheirMaps) {
  std::set<std::string_view> kinds;
  // Each kind must be unique and must have both a singular and a plural name.
  for (const model::KindRow& row : model::kKindRows) {
    EXPECT_TRUE(kinds.insert(row.Kind).second) << row.Kind;
    EXPECT_FALSE(row.Singular.empty()) << row.Kind;
    EXPECT_FALSE(row.Plural.empty()) << row.Kind;
  }
  // The table holds exactly twenty kinds.
  EXPECT_EQ(kinds.size(), 20u);
  // Extension kinds such as feature are in the full table but not in the core one, and lookup is
  // case-sensitive.
  EXPECT_EQ(model::FindCoreKind("feature"), nullptr);
  EXPECT_EQ(model::FindCoreKind("domain-story"), nullptr);
  EXPECT_NE(model::FindKind("feature"), nullptr);
  EXPECT_EQ(model::FindKind("Aggregate"), nullptr);

  model::ModelMaps m;
  // ForEachCoreKind calls the function with each core row and the map for that kind; inserting the
  // row's kind as a key reveals which map each row reaches.
  model::ForEachCoreKind(m, [](const model::KindRow& row, auto& map) { map.try_emplace(std::string(row.Kind)); });
  EXPECT_EQ(m.Aggregates.count("aggregate"), 1u);
  EXPECT_EQ(m.DynamicConsistencyBoundaries.count("dynamic-consistency-boundary"), 1u);
  EXPECT_EQ(m.ExternalSystems.count("external-system"), 1u);
  EXPECT_EQ(m.Domains.count("domain"), 1u);
}

TEST(KindTableTest, EveryKindWhoseKeyReadsAScopeHasItsScopeChecked) {
  // Only a kind keyed by its name alone has no scope; a row that says so of any
  // other kind would leave its scopes unchecked.
  for (const model::KindRow& row : model::kKindRows) {
    // Name-only keys are the one key shape that reads no scope.
    bool scoped = row.Shape != model::KeyShape::kNameOnly;
    EXPECT_EQ(row.ScopeChecked != model::ScopeCheck::kNoScope, scoped) << row.Kind;
  }
}

TEST(CommandMayPublishTest, SameBoundedContextAndTheCommandsAggregate) {
  struct Case {
    std::string Command;
    std::string Event;
    bool May;
  };
  // A command with an aggregate may publish only events of that aggregate. A command with a
  // boundary may publish any event of its bounded context, with or without aggregate. The domains
  // must match too. With a domain alone, both bounded contexts and units are empty and compare
  // equal.
  const Case cases[] = {
      {"{domain: d, boundedContext: b, aggregate: a}", "{domain: d, boundedContext: b, aggregate: a}", true},
      {"{domain: d, boundedContext: b, aggregate: a}", "{domain: d, boundedContext: b, aggregate: c}", false},
      {"{domain: d, boundedContext: b, aggregate: a}", "{domain: d, boundedContext: b}", false},
      {"{domain: d, boundedContext: b, dynamicConsistencyBoundary: x}", "{domain: d, boundedContext: b, aggregate: c}",
       true},
      {"{domain: d, boundedContext: b, dynamicConsistencyBoundary: x}", "{domain: d, boundedContext: b}", true},
      {"{domain: d, boundedContext: b, dynamicConsistencyBoundary: x}", "{domain: d, boundedContext: c}", false},
      {"{domain: d, boundedContext: b, aggregate: a}", "{domain: e, boundedContext: b, aggregate: a}", false},
      {"{domain: d}", "{domain: d}", true},  // empty equals empty
  };
  for (const Case& c : cases) {
    OneDocument command(Doc("command", "c", "scope: " + c.Command));
    OneDocument event(Doc("event", "e", "scope: " + c.Event));
    EXPECT_EQ(model::CommandMayPublish(model::CommandView(command.Root()), model::EventView(event.Root())), c.May)
        << c.Command << " / " << c.Event;
  }
}

// A small filled model: the views point into `file`, which the fixture keeps.
class PublishingTest : public ::testing::Test {
 protected:
  // Only event and command documents enter the maps, under their core keys. Every document must
  // have a text kind and a core key, as both optionals are dereferenced. The views in model_ point
  // into *file_, so the fixture keeps the file.
  void Load(std::string_view text) {
    file_ = std::make_unique<parser::ParsedFile>(Parse("m.dorv.yaml", text));
    model::ModelMaps maps;
    for (const ast::Node& document : file_->Documents()) {
      std::string_view kind = *document.Field("kind").Text();
      std::string key = *model::KeyForCoreDocument(document, kind);
      if (kind == "command") maps.Commands.emplace(key, model::CommandView(document));
      if (kind == "event") maps.Events.emplace(key, model::EventView(document));
    }
    model_ = model::Model(std::move(maps));
  }
  // The event d/b/order/placed, which submit (of its aggregate) and approve (of a
  // boundary) may publish.
  void LoadPlacedWithTwoPublishers() {
    // Keys: d/b/order/placed, d/b/order/submit and d/b/x/approve.
    Load(Doc("event", "placed", "scope: {domain: d, boundedContext: b, aggregate: order}") +
         Doc("command", "submit", "scope: {domain: d, boundedContext: b, aggregate: order}\npublishes: [placed]") +
         Doc("command", "approve",
             "scope: {domain: d, boundedContext: b, dynamicConsistencyBoundary: x}\npublishes: [placed]"));
  }
  std::vector<std::string> PublisherNames(std::string_view eventKey) {
    std::vector<std::string> names;
    // The event must be in the model under this key, as at() throws otherwise; publishers come
    // back in name order.
    for (const model::CommandView& command : model_.PublishersOf(model_.Events().at(std::string(eventKey))))
      names.emplace_back(*command.Name().Text());
    return names;
  }
  // The composite key under which the model holds a view.
  template <class View>
  static std::string KeyOf(const model::KindMap<View>& views, const View& view) {
    for (const auto& [key, candidate] : views)
      if (candidate.Root() == view.Root()) return key;
    return "not in the model";
  }
  std::vector<std::string> PublisherKeys(std::string_view eventKey) {
    std::vector<std::string> keys;
    for (const model::CommandView& command : model_.PublishersOf(model_.Events().at(std::string(eventKey))))
      keys.push_back(KeyOf(model_.Commands(), command));
    return keys;
  }
  std::string PublishedKey(std::string_view commandKey, std::string_view eventName) {
    std::optional<model::EventView> event =
        model_.PublishedEvent(model_.Commands().at(std::string(commandKey)), eventName);
    // An absent event prints as "none", which the case tables use for no match.
    return event ? KeyOf(model_.Events(), *event) : "none";
  }

  std::unique_ptr<parser::ParsedFile> file_;
  model::Model model_;
};

TEST_F(PublishingTest, PublishersOfListsEachMayPublishCommandOnceByName) {
  Load(
      Doc("event", "placed", "scope: {domain: d, boundedContext: b, aggregate: order}") +
      Doc("event", "free", "scope: {domain: d, boundedContext: b}") +
      Doc("command", "submit", "scope: {domain: d, boundedContext: b, aggregate: order}\npublishes: [placed, placed]") +
      Doc("command", "approve",
          "scope: {domain: d, boundedContext: b, dynamicConsistencyBoundary: x}\n"
          "publishes: [7, placed, free]") +
      // Names the event but may not publish it: another aggregate, another bounded context.
      Doc("command", "cancel", "scope: {domain: d, boundedContext: b, aggregate: other}\npublishes: [placed]") +
      Doc("command", "elsewhere",
          "scope: {domain: d, boundedContext: c, dynamicConsistencyBoundary: x}\n"
          "publishes: [placed]") +
      Doc("command", "silent", "scope: {domain: d, boundedContext: b, aggregate: order}\npublishes: placed"));
  // submit names placed twice but is listed once; approve skips the number 7 and publishes both
  // events. cancel and elsewhere fail CommandMayPublish, and silent lists placed as a scalar, not
  // a sequence, so it publishes nothing.
  EXPECT_EQ(PublisherNames("d/b/order/placed"), (std::vector<std::string>{"approve", "submit"}));
  EXPECT_EQ(PublisherNames("d/b//free"), (std::vector<std::string>{"approve"}));
}

// The index is built with the model, before any reader: readers that come at
// once all read the one index and get the same answers.
TEST_F(PublishingTest, ReadersAtOnceShareOneIndex) {
  std::string documents;
  // Two hundred events, each published by the command with the same number, plus one event that
  // nothing publishes.
  for (int i = 0; i < 200; ++i) {
    documents += Doc("event", "e" + std::to_string(i), "scope: {domain: d, boundedContext: b, aggregate: a}");
    documents += Doc("command", "c" + std::to_string(i),
                     "scope: {domain: d, boundedContext: b, aggregate: a}\npublishes: [e" + std::to_string(i) + "]");
  }
  documents += Doc("event", "stray", "scope: {domain: d, boundedContext: b, aggregate: a}");
  Load(documents);
  std::vector<std::vector<std::string>> seen(8);
  std::vector<std::thread> readers;
  // Eight threads each walk every event and record what the index answers.
  for (size_t r = 0; r < seen.size(); ++r) {
    readers.emplace_back([&, r] {
      for (const auto& [key, event] : model_.Events()) {
        if (!model_.HasPublisher(event)) seen[r].push_back(key + " none");
        for (const model::CommandView& command : model_.PublishersOf(event))
          seen[r].push_back(key + " " + std::string(model::NameText(command)));
      }
    });
  }
  for (std::thread& reader : readers) reader.join();
  // One line per published event plus the "none" line of stray gives 201. Keys come in byte order:
  // d/b/a/e0 first and d/b/a/stray last, as 'e' sorts before 's'.
  ASSERT_EQ(seen[0].size(), 201u);
  EXPECT_EQ(seen[0][0], "d/b/a/e0 c0");
  EXPECT_EQ(seen[0][200], "d/b/a/stray none");
  // Every reader must have seen the identical sequence.
  for (const auto& other : seen) EXPECT_EQ(other, seen[0]);
}

// A model is moved, never copied, and its moves do not throw. A copy would not
// compile:
static_assert(!std::is_copy_constructible_v<model::Model> && !std::is_copy_assignable_v<model::Model>);
static_assert(std::is_nothrow_move_constructible_v<model::Model> && std::is_nothrow_move_assignable_v<model::Model>);

// Publisher names of the event under eventKey in the model m.
std::vector<std::string> PublisherNamesIn(const model::Model& m, const std::string& eventKey) {
  // The event key must exist in m; names come in PublishersOf's order.
  std::vector<std::string> names;
  for (const model::CommandView& command : m.PublishersOf(m.Events().at(eventKey)))
    names.emplace_back(model::NameText(command));
  return names;
}

// Work given to run beside the build reads the maps the model keeps, on one
// thread or two; the model answers as one built without it, and what the work
// throws comes out of the constructor.
TEST_F(PublishingTest, WorkBesideTheBuildReadsTheModelsOwnMaps) {
  LoadPlacedWithTwoPublishers();
  // The build is tried with one thread and with two.
  for (size_t threads : {1u, 2u}) {
    SCOPED_TRACE(threads);
    const model::ModelMaps* seen = nullptr;
    // The work records the address of the maps it was handed, to compare with the maps m keeps.
    model::Model m(
        model_.Maps(), [&](const model::ModelMaps& maps) { seen = &maps; }, threads);
    EXPECT_EQ(seen, &m.Maps());
    EXPECT_EQ(m.Commands().size(), 2u);
    EXPECT_EQ(PublisherNamesIn(m, "d/b/order/placed"), (std::vector<std::string>{"approve", "submit"}));
    // A throw from the work escapes the constructor, so no model comes into being.
    EXPECT_THROW(
        model::Model(
            model_.Maps(), [](const model::ModelMaps&) { throw std::runtime_error("checks failed"); }, threads),
        std::runtime_error);
  }
}

// The index holds views into the trees, not into the maps it was built from:
// it answers after they are gone.
TEST_F(PublishingTest, AnIndexAnswersAfterTheMapsItWasBuiltFromAreGone) {
  LoadPlacedWithTwoPublishers();
  // The maps are copied to the heap, indexed, and destroyed before the index is queried. The
  // queries then pass model_'s views, which point into the same trees.
  auto maps = std::make_unique<model::ModelMaps>(model_.Maps());
  model::PublishingIndex index(maps->Commands, maps->Events);
  maps.reset();
  std::vector<std::string> names;
  for (const model::CommandView& command : index.PublishersOf(model_.Events().at("d/b/order/placed")))
    names.emplace_back(model::NameText(command));
  EXPECT_EQ(names, (std::vector<std::string>{"approve", "submit"}));
  EXPECT_TRUE(index.HasPublisher(model_.Events().at("d/b/order/placed")));
  EXPECT_TRUE(index.PublishedEvent(model_.Commands().at("d/b/order/submit"), "placed").has_value());
}

// Moved, a model answers as before; the model moved from, given another model,
// answers from that one alone, and the moved one is left as it was.
TEST_F(PublishingTest, AMovedModelAnswersLikeTheOriginalAndTheMovedFromOneFromItsOwnMaps) {
  LoadPlacedWithTwoPublishers();
  const std::vector<std::string> publishers{"approve", "submit"};
  // original owns its own copy of model_'s maps.
  model::Model original(model_.Maps());
  EXPECT_EQ(PublisherNamesIn(original, "d/b/order/placed"), publishers);

  // Move construction carries the index along with the maps.
  model::Model moved = std::move(original);
  EXPECT_EQ(PublisherNamesIn(moved, "d/b/order/placed"), publishers);
  EXPECT_TRUE(moved.PublishedEvent(moved.Commands().at("d/b/order/submit"), "placed").has_value());

  // A model with every event but only submit replaces the moved-from original. Its index must come
  // from these maps, not from anything left over before the move.
  model::ModelMaps one;
  one.Events = moved.Events();
  one.Commands.emplace("d/b/order/submit", moved.Commands().at("d/b/order/submit"));
  original = model::Model(std::move(one));
  EXPECT_EQ(PublisherNamesIn(original, "d/b/order/placed"), std::vector<std::string>{"submit"});
  // moved still reports both publishers, untouched by the assignment to original.
  EXPECT_EQ(PublisherNamesIn(moved, "d/b/order/placed"), publishers);
}

// Assigned over another model, a model brings its own index.
TEST_F(PublishingTest, AModelMovedOverAnotherAnswersFromItsOwnMaps) {
  // target knows only submit and source only approve; after move assignment target must drop its
  // own index and answer approve.
  LoadPlacedWithTwoPublishers();
  model::ModelMaps targetMaps;
  targetMaps.Events = model_.Events();
  targetMaps.Commands.emplace("d/b/order/submit", model_.Commands().at("d/b/order/submit"));
  model::Model target(std::move(targetMaps));
  EXPECT_EQ(PublisherNamesIn(target, "d/b/order/placed"), std::vector<std::string>{"submit"});

  model::ModelMaps sourceMaps;
  sourceMaps.Events = model_.Events();
  sourceMaps.Commands.emplace("d/b/x/approve", model_.Commands().at("d/b/x/approve"));
  model::Model source(std::move(sourceMaps));
  target = std::move(source);
  EXPECT_EQ(PublisherNamesIn(target, "d/b/order/placed"), std::vector<std::string>{"approve"});
}

TEST_F(PublishingTest, PublishersOfAnEventWithoutTextNameIsEmpty) {
  // The quoted '12' is text, giving key d/b//12, but the command lists the number 12, which
  // matches no text name.
  Load(Doc("event", "'12'", "scope: {domain: d, boundedContext: b}") +
       Doc("command", "c", "scope: {domain: d, boundedContext: b, dynamicConsistencyBoundary: x}\npublishes: [12]"));
  EXPECT_EQ(PublisherNames("d/b//12"), (std::vector<std::string>{}));
  // An event view from outside the model, whose name is the number 12, has no text name and gets
  // no publishers either.
  auto plain = Parse("p.dorv.yaml", Doc("event", "12", "scope: {domain: d, boundedContext: b}"));
  EXPECT_TRUE(model_.PublishersOf(model::EventView(plain.Documents()[0])).empty());
}

TEST_F(PublishingTest, PublishedEventPicksTheSmallestKeyAmongMayPublishEvents) {
  // Three events are named placed: d/b/order/placed, d/b/cart/placed and d/c//placed. submit gets
  // its own aggregate's event. approve, bound to a boundary in b, gets the smaller key of b's two,
  // cart before order. ship's aggregate has no such event, and d/c is another bounded context.
  Load(Doc("event", "placed", "scope: {domain: d, boundedContext: b, aggregate: order}") +
       Doc("event", "placed", "scope: {domain: d, boundedContext: b, aggregate: cart}") +
       Doc("event", "placed", "scope: {domain: d, boundedContext: c}") +
       Doc("command", "submit", "scope: {domain: d, boundedContext: b, aggregate: order}\npublishes: [placed]") +
       Doc("command", "approve",
           "scope: {domain: d, boundedContext: b, dynamicConsistencyBoundary: x}\n"
           "publishes: [placed]") +
       Doc("command", "ship", "scope: {domain: d, boundedContext: b, aggregate: shipment}\npublishes: [placed]"));
  // Prints the event's aggregate, which every event found in these cases has.
  auto scopeOf = [](const std::optional<model::EventView>& event) {
    return event ? std::string(*event->Scope().Field("aggregate").Text()) : std::string("none");
  };
  EXPECT_EQ(scopeOf(model_.PublishedEvent(model_.Commands().at("d/b/order/submit"), "placed")), "order");
  EXPECT_EQ(scopeOf(model_.PublishedEvent(model_.Commands().at("d/b/x/approve"), "placed")), "cart");
  EXPECT_EQ(scopeOf(model_.PublishedEvent(model_.Commands().at("d/b/shipment/ship"), "placed")), "none");
  EXPECT_EQ(scopeOf(model_.PublishedEvent(model_.Commands().at("d/b/x/approve"), "missing")), "none");
}

// Publishers and published events across the kinds of units a command can have:
// same-named commands and events in several aggregates of one bounded context,
// commands bound to a dynamic consistency boundary, free-standing ones.
class PublishingAcrossUnitsTest : public PublishingTest {
 protected:
  // Events named created sit in aggregates a1, a2 and a3, each with its create command, plus one
  // without aggregate and one in another bounded context. Events named shipped sit in a3 and a1.
  // Further create commands come under the boundaries '0' and x, and one has no unit at all.
  void SetUp() override {
    std::string documents;
    for (std::string aggregate : {"a1", "a2", "a3"}) {
      documents += Doc("event", "created", "scope: {domain: d, boundedContext: b, aggregate: " + aggregate + "}");
      documents += Doc("command", "create",
                       "scope: {domain: d, boundedContext: b, aggregate: " + aggregate + "}\npublishes: [created]");
    }
    documents += Doc("event", "created", "scope: {domain: d, boundedContext: b}");
    for (std::string aggregate : {"a3", "a1"})
      documents += Doc("event", "shipped", "scope: {domain: d, boundedContext: b, aggregate: " + aggregate + "}");
    documents += Doc("event", "created", "scope: {domain: d, boundedContext: other, aggregate: a2}");
    // Keys d/b/0/create and d/b/x/create fall on both sides of the aggregates' commands.
    for (std::string boundary : {"'0'", "x"})
      documents += Doc("command", "create",
                       "scope: {domain: d, boundedContext: b, dynamicConsistencyBoundary: " + boundary +
                           "}\npublishes: [created, created]");
    documents += Doc("command", "create", "scope: {domain: d, boundedContext: b}\npublishes: [created]");
    // The aggregate wins over the boundary; an empty or non-text aggregate is none.
    documents += Doc("command", "both",
                     "scope: {domain: d, boundedContext: b, aggregate: a1, dynamicConsistencyBoundary: x}\n"
                     "publishes: [created]");
    // blank's empty aggregate yields to boundary y, giving key d/b/y/blank; numbered's aggregate 5
    // is not text, so its key takes boundary z.
    documents += Doc("command", "blank",
                     "scope: {domain: d, boundedContext: b, aggregate: '', dynamicConsistencyBoundary: y}\n"
                     "publishes: [created]");
    documents += Doc("command", "numbered",
                     "scope: {domain: d, boundedContext: b, aggregate: 5, dynamicConsistencyBoundary: z}\n"
                     "publishes: [created]");
    // stranger is in domain e, so it may publish nothing of domain d; its key is e/b//stranger.
    documents += Doc("command", "stranger", "scope: {domain: e, boundedContext: b}\npublishes: [created]");
    Load(documents);
  }
};

TEST_F(PublishingAcrossUnitsTest, PublishersOfAnEventAreItsAggregatesAndTheUnboundCommands) {
  struct Case {
    std::string Event;
    std::vector<std::string> Publishers;
  };
  // Among the creates, keys sort by bytes: '/' before '0' before 'a' before 'x', giving
  // d/b//create, d/b/0/create, d/b/a2/create, then d/b/x/create. Commands of other aggregates are
  // left out, while numbered counts as unbound.
  const Case cases[] = {
      // By name, then by composite key across the aggregate's commands and the others.
      {"d/b/a2/created",
       {"d/b/y/blank", "d/b//create", "d/b/0/create", "d/b/a2/create", "d/b/x/create", "d/b/z/numbered"}},
      {"d/b/a1/created",
       {"d/b/y/blank", "d/b/a1/both", "d/b//create", "d/b/0/create", "d/b/a1/create", "d/b/x/create",
        "d/b/z/numbered"}},
      {"d/b//created", {"d/b/y/blank", "d/b//create", "d/b/0/create", "d/b/x/create", "d/b/z/numbered"}},
      {"d/other/a2/created", {}},
  };
  for (const Case& c : cases) {
    // HasPublisher must agree with whether the list is empty.
    EXPECT_EQ(PublisherKeys(c.Event), c.Publishers) << c.Event;
    EXPECT_EQ(model_.HasPublisher(model_.Events().at(c.Event)), !c.Publishers.empty()) << c.Event;
  }
}

TEST_F(PublishingAcrossUnitsTest, PublishedEventIsTheAggregatesOwnOrTheSmallestKeyOfTheContext) {
  struct Case {
    std::string Command;
    std::string EventName;
    std::string Published;
  };
  // A command with an aggregate gets its own aggregate's event; one without gets the smallest key
  // among its context's events of that name. So x/create finds d/b/a1/shipped before
  // d/b/a3/shipped, and a2/create has no shipped of its own. No event is named create, and
  // stranger's domain has no created.
  const Case cases[] = {
      {"d/b/a2/create", "created", "d/b/a2/created"},
      {"d/b/a1/both", "created", "d/b/a1/created"},
      // Without aggregate: "d/b//created" sorts before "d/b/a1/created".
      {"d/b/x/create", "created", "d/b//created"},
      {"d/b//create", "created", "d/b//created"},
      {"d/b/y/blank", "created", "d/b//created"},
      {"d/b/x/create", "shipped", "d/b/a1/shipped"},
      {"d/b/a3/create", "shipped", "d/b/a3/shipped"},
      {"d/b/a2/create", "shipped", "none"},
      {"d/b/z/numbered", "created", "d/b//created"},
      {"d/b/a2/create", "create", "none"},
      {"e/b//stranger", "created", "none"},
  };
  for (const Case& c : cases) EXPECT_EQ(PublishedKey(c.Command, c.EventName), c.Published) << c.Command;
}

// The index against a walk over every command and event with CommandMayPublish,
// on a model with every combination of scope the two kinds can have.
TEST_F(PublishingTest, IndexAnswersAsAWalkOverTheWholeModel) {
  // Each scope gets five events (p alone without aggregate, p and q in aggregates a and b) and
  // fifteen commands across the five units.
  const std::vector<std::string> scopes = {"domain: d, boundedContext: b", "domain: d, boundedContext: c", "domain: d",
                                           "domain: e, boundedContext: b"};
  const std::vector<std::string> commandUnits = {", aggregate: a", ", aggregate: z", ", dynamicConsistencyBoundary: x",
                                                 ", dynamicConsistencyBoundary: a", ""};
  // Lists are dealt out in turn: a single name, a duplicate, a number, an empty list, a bare
  // scalar, and a name with no event at all (r).
  const std::vector<std::string> lists = {"[p]", "[p, q, p]", "[7, q]", "[]", "p", "[q, r]"};
  std::string documents;
  size_t list = 0;
  for (const std::string& scope : scopes) {
    for (std::string aggregate : {"", ", aggregate: a", ", aggregate: b"})
      for (std::string name : {"p", "q"})
        // No free-standing q: a command without aggregate then publishes an aggregate's.
        if (name == "p" || !aggregate.empty()) documents += Doc("event", name, "scope: {" + scope + aggregate + "}");
    for (const std::string& unit : commandUnits)
      for (std::string name : {"k", "m", "k2"})
        documents += Doc("command", name, "scope: {" + scope + unit + "}\npublishes: " + lists[list++ % lists.size()]);
  }
  Load(documents);

  // True when the command's publishes sequence holds the name as text; the number 7 matches
  // nothing.
  auto listsName = [](const model::CommandView& command, std::string_view name) {
    for (const ast::Node& item : command.Publishes().Seq())
      if (item.Text() == name) return true;
    return false;
  };
  // For each event, the expectation is every command that names it and that CommandMayPublish
  // allows, taken in key order from the map and then put in name order by SortByName.
  for (const auto& [key, event] : model_.Events()) {
    std::vector<model::CommandView> walked;
    for (const auto& [commandKey, command] : model_.Commands())
      if (listsName(command, model::NameText(event)) && model::CommandMayPublish(command, event))
        walked.push_back(command);
    model::SortByName(walked);
    std::vector<std::string> expected;
    for (const model::CommandView& command : walked) expected.push_back(KeyOf(model_.Commands(), command));
    EXPECT_EQ(PublisherKeys(key), expected) << key;
    EXPECT_EQ(model_.HasPublisher(event), !walked.empty()) << key;
  }
  size_t published = 0;
  for (const auto& [key, command] : model_.Commands()) {
    for (std::string_view name : {"p", "q", "r"}) {
      std::string expected = "none";
      // The first match in key order is the smallest key, which PublishedEvent must return.
      for (const auto& [eventKey, event] : model_.Events()) {
        if (model::NameText(event) == name && model::CommandMayPublish(command, event)) {
          expected = eventKey;
          break;
        }
      }
      EXPECT_EQ(PublishedKey(key, name), expected) << key << " " << name;
      published += expected != "none";
    }
  }
  EXPECT_GT(published, 20u);  // the model does exercise the found case
}

TEST_F(PublishingTest, LookupsAreExactKeys) {
  Load(Doc("event", "placed", "scope: {domain: d, boundedContext: b, aggregate: order}") +
       Doc("command", "submit",
           "scope: {domain: d, boundedContext: b, dynamicConsistencyBoundary: x}\n"
           "publishes: [placed]"));
  // Lookups build the key from its parts and need the exact unit. The command lives under boundary
  // x, so "" misses it, and no domain document is loaded, so LookupDomain fails.
  EXPECT_TRUE(model_.LookupEvent("d", "b", "order", "placed"));
  EXPECT_FALSE(model_.LookupEvent("d", "b", "", "placed"));
  EXPECT_TRUE(model_.LookupCommand("d", "b", "x", "submit"));
  EXPECT_FALSE(model_.LookupCommand("d", "b", "", "submit"));
  EXPECT_FALSE(model_.LookupDomain("d"));
}

TEST(MappingRolesTest, DirectionalTypesHaveTwoRoles) {
  struct Case {
    std::string Type;
    std::optional<model::MappingRolePair> Roles;
  };
  // Directional types map to an ordered pair of roles; symmetric types, a miscased type and the
  // empty text get none.
  const Case cases[] = {
      {"customer-supplier", model::MappingRolePair{"customer", "supplier"}},
      {"conformist", model::MappingRolePair{"conformist", "upstream"}},
      {"anti-corruption-layer", model::MappingRolePair{"downstream", "upstream"}},
      {"open-host-service", model::MappingRolePair{"host", "consumer"}},
      {"published-language", model::MappingRolePair{"publisher", "consumer"}},
      {"shared-kernel", std::nullopt},
      {"partnership", std::nullopt},
      {"separate-ways", std::nullopt},
      {"Customer-Supplier", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(model::MappingRoles(c.Type), c.Roles) << c.Type;
}

TEST(IsLanguageTagTest, MatchesTheWholeText) {
  // A tag must match from its first character to its last. A trailing newline or a leading space
  // fails, as do an uppercase or four-letter primary part, an underscore, a dangling hyphen, and a
  // subtag of one letter or of nine.
  for (std::string_view tag : {"de", "de-AT", "zh-Hant", "gsw", "en-a1", "sr-Latn-RS"})
    EXPECT_TRUE(model::IsLanguageTag(tag)) << tag;
  for (std::string_view tag : {"DE", "d", "de_AT", "de-", "", "abcd", "de-A", "de-ABCDEFGHI", "de-AT\n", " de"})
    EXPECT_FALSE(model::IsLanguageTag(tag)) << tag;
}

}  // namespace
