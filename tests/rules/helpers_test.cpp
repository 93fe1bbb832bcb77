/*
 * Checks the small readers the rules share over model trees: a feature's variant, a schema
 * property lookup, a feature's scenarios, name ordering of a kind map, and one scope key read as
 * text. Each test builds its nodes in memory with a TreeBuilder, whose calls return ids that Node
 * turns into ast nodes. Malformed shapes, such as a scalar where a map belongs or an empty node,
 * are fed in beside the good ones.
 */
#include "rules/helpers.h"

#include <gtest/gtest.h>

#include <optional>

#include "rules/yaml_builder.h"

namespace rules {
namespace {

using testing::TreeBuilder;

// The keys are tried in the order aggregate, dynamic-consistency-boundary, process-manager,
// read-model. The first row lists processManager before aggregate yet gets aggregate, so the order
// of keys in the document does not decide. Only a key's presence counts: a null, empty or list
// value still selects it. A scope without any of these keys, a scalar scope or no scope at all
// gives an empty variant.
TEST(HelpersTest, FeatureVariantTakesTheFirstPresentKeyInFixedOrder) {
  TreeBuilder b;
  struct Case {
    std::optional<uint32_t> Scope;
    std::string_view Variant;
  };
  const Case cases[] = {
      {b.Map({{"processManager", b.Scalar("p")}, {"aggregate", b.Scalar("a")}}), "aggregate"},
      {b.Map({{"aggregate", b.Null()}}), "aggregate"},
      {b.Map({{"readModel", b.Scalar("r")}, {"dynamicConsistencyBoundary", b.Scalar("")}}),
       "dynamic-consistency-boundary"},
      {b.Map({{"processManager", b.Seq({})}}), "process-manager"},
      {b.Map({{"readModel", b.Scalar("r")}}), "read-model"},
      {b.Map({{"domain", b.Scalar("d")}}), ""},
      {b.Scalar("aggregate"), ""},
      {std::nullopt, ""},
  };
  for (const Case& c : cases) {
    uint32_t doc = c.Scope ? b.Map({{"scope", *c.Scope}}) : b.Map({});
    EXPECT_EQ(featureVariant(model::FeatureView(b.Node(doc))), c.Variant);
  }
}

// Only keys directly under properties match, and the match is case-sensitive; a null property
// value still counts. Nested properties, a $ref, a list of names, a scalar schema and an empty
// node all give false.
TEST(HelpersTest, SchemaHasPropertyReadsOnlyDirectProperties) {
  TreeBuilder b;
  uint32_t direct = b.Map({{"properties", b.Map({{"id", b.Map({})}, {"title", b.Null()}})}});
  uint32_t nested = b.Map({{"properties", b.Map({{"inner", b.Map({{"properties", b.Map({{"id", b.Map({})}})}})}})}});
  uint32_t viaRef = b.Map({{"$ref", b.Scalar("#/$defs/x")}});
  uint32_t listProps = b.Map({{"properties", b.Seq({b.Scalar("id")})}});
  EXPECT_TRUE(SchemaHasProperty(b.Node(direct), "id"));
  EXPECT_TRUE(SchemaHasProperty(b.Node(direct), "title"));
  EXPECT_FALSE(SchemaHasProperty(b.Node(direct), "Id"));
  EXPECT_FALSE(SchemaHasProperty(b.Node(nested), "id"));
  EXPECT_FALSE(SchemaHasProperty(b.Node(viaRef), "id"));
  EXPECT_FALSE(SchemaHasProperty(b.Node(listProps), "id"));
  EXPECT_FALSE(SchemaHasProperty(b.Node(b.Scalar("id")), "id"));
  EXPECT_FALSE(SchemaHasProperty(ast::Node(), "id"));
}

// Items come back in order even when one is not a map, and they keep the builder's file. A
// scenarios value that is no list, or an empty feature, gives no scenarios.
TEST(HelpersTest, ScenariosOfTakesEveryItemInOrder) {
  TreeBuilder b;
  uint32_t first = b.Map({{"name", b.Scalar("one")}});
  uint32_t odd = b.Scalar("not a scenario");
  model::FeatureView feature(b.Node(b.Map({{"scenarios", b.Seq({first, odd})}})));
  auto scenarios = scenariosOf(feature);
  ASSERT_EQ(scenarios.size(), 2u);
  EXPECT_EQ(model::NameText(scenarios[0]), "one");
  EXPECT_EQ(scenarios[1].Root(), b.Node(odd));
  EXPECT_EQ(scenarios[1].Root().File(), "model.dorv.yaml");
  EXPECT_TRUE(scenariosOf(model::FeatureView(b.Node(b.Map({{"scenarios", first}})))).empty());
  EXPECT_TRUE(scenariosOf(model::FeatureView()).empty());
}

// Traced through the name rule: 123 tagged !!int sorts as empty text, so it comes first. Beta
// precedes alpha by byte order. The two alpha entries then fall back to their key, so a/b comes
// before x/b.
TEST(HelpersTest, SortedByNameOrdersByNameTextThenKey) {
  TreeBuilder b;
  model::KindMap<model::AggregateView> aggregates;
  auto add = [&](std::string key, uint32_t name) {
    model::AggregateView view(b.Node(b.Map({{"name", name}})));
    aggregates.emplace(std::move(key), view);
    return view;
  };
  model::AggregateView zeta = add("d/b/zeta", b.Scalar("zeta"));
  model::AggregateView upper = add("d/a/Beta", b.Scalar("Beta"));
  model::AggregateView alphaX = add("x/b/alpha", b.Scalar("alpha"));
  model::AggregateView alphaA = add("a/b/alpha", b.Scalar("alpha"));
  model::AggregateView number = add("d/b/123", b.Scalar("123", "!!int"));
  // A name that is no text sorts as "", upper case before lower case, equal names by key.
  EXPECT_EQ(sortedByName(aggregates), (std::vector<model::AggregateView>{number, upper, alphaA, alphaX, zeta}));
}

// Only text scalars count: 7 tagged !!int, a missing key, a list scope and an empty node all read
// as empty.
TEST(HelpersTest, ScopeFieldIsTheTextOfOneScopeKey) {
  TreeBuilder b;
  uint32_t scope = b.Map({{"domain", b.Scalar("library")}, {"aggregate", b.Scalar("7", "!!int")}});
  EXPECT_EQ(scopeField(b.Node(scope), "domain"), "library");
  EXPECT_EQ(scopeField(b.Node(scope), "aggregate"), "");
  EXPECT_EQ(scopeField(b.Node(scope), "boundedContext"), "");
  EXPECT_EQ(scopeField(b.Node(b.Seq({})), "domain"), "");
  EXPECT_EQ(scopeField(ast::Node(), "domain"), "");
}

}  // namespace
}  // namespace rules
