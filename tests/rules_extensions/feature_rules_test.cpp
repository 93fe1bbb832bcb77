// The feature rules: a feature's scope names a declared unit, a feature has
// scenarios, and a targeted unit's invariants are each rejected somewhere.

#include <gtest/gtest.h>

#include "core_model.h"
#include "extension_fixture.h"

namespace {

using extension_testing::CoreModel;
using extension_testing::ExtensionRuleTest;
using extension_testing::Factory;
using extension_testing::Feature;
using extension_testing::Lines;

// Appended after each scope so that every test feature has one well-formed scenario. With it, the
// feature-without-scenarios rule stays silent, as that rule's own last case shows.
const char kOneScenario[] = "scenarios: [{name: s, when: {command: place-order, data: {}}, then: {events: []}}]\n";

// The core model goes in its own file ahead of the features. Declarations are therefore looked up
// there, while expected locations in "f.dorv.yaml" count lines of the feature text alone.
class FeatureRules : public ExtensionRuleTest {
 protected:
  // The core model, then the feature documents in "f.dorv.yaml".
  void LoadFeatures(const std::string& features) { Load({{"core.dorv.yaml", CoreModel()}, {"f.dorv.yaml", features}}); }
};

// Each case is loaded once and then checked by all four scope rules. So each row also shows that
// the three rules not picked by `firing` stay silent for that scope.
TEST_F(FeatureRules, ScopeMustNameADeclaredUnit) {
  // The position in this array is what Case::firing picks: 0 aggregate, 1 dynamic consistency
  // boundary, 2 process manager, 3 read model.
  const Factory scopeRules[] = {
      rules::newFeatureReferencesUnknownAggregateRule,
      rules::newFeatureReferencesUnknownDynamicConsistencyBoundaryRule,
      rules::newFeatureReferencesUnknownProcessManagerRule,
      rules::newFeatureReferencesUnknownReadModelRule,
  };
  // `want` is the single finding of the rule at `firing`, and it is ignored when `firing` is -1.
  struct Case {
    const char* scope;  // block lines below "scope:", from line 5 on
    int firing;         // index into scopeRules, -1 for none
    const char* want;
  };
  const Case cases[] = {
      {"  domain: d\n  boundedContext: b\n  aggregate: order\n", -1, ""},
      // declared only in another bounded context of the domain
      {"  domain: d\n  boundedContext: b\n  aggregate: stock\n", 0,
       "feature \"f\" scope references aggregate \"stock\" in bounded-context \"b\" which is not declared in the model "
       "@f.dorv.yaml:7:14"},
      // a unit name that is no text takes part as "", as does a missing bounded context
      {"  domain: d\n  aggregate: null\n", 0,
       "feature \"f\" scope references aggregate \"\" in bounded-context \"\" which is not declared in the model "
       "@f.dorv.yaml:6:14"},
      {"  domain: d\n  boundedContext: b\n  dynamicConsistencyBoundary: quota\n", -1, ""},
      {"  domain: d\n  boundedContext: b\n  dynamicConsistencyBoundary: order\n", 1,
       "feature \"f\" scope references dynamic-consistency-boundary \"order\" in bounded-context \"b\" which is not "
       "declared in the model @f.dorv.yaml:7:31"},
      {"  domain: d\n  processManager: fulfilment\n", -1, ""},
      // a process manager is looked up by domain and name alone
      {"  domain: d\n  boundedContext: elsewhere\n  processManager: fulfilment\n", -1, ""},
      {"  domain: e\n  processManager: fulfilment\n", 2,
       "feature \"f\" scope references process-manager \"fulfilment\" in domain \"e\" which is not declared in the "
       "model @f.dorv.yaml:6:19"},
      {"  domain: d\n  boundedContext: b\n  readModel: orders\n", -1, ""},
      {"  domain: d\n  boundedContext: b2\n  readModel: orders\n", 3,
       "feature \"f\" scope references read-model \"orders\" in bounded-context \"b2\" which is not declared in the "
       "model @f.dorv.yaml:7:14"},
      // the first discriminator key decides; the others are not looked at
      {"  domain: d\n  boundedContext: b\n  readModel: nope\n  aggregate: order\n", -1, ""},
      {"  domain: d\n  boundedContext: b\n", -1, ""},
  };
  for (const Case& c : cases) {
    LoadFeatures(Feature("f", std::string("scope:\n") + c.scope + kOneScenario));
    // The bound 4 is the length of scopeRules. A firing of -1 never equals i, so in that case
    // every rule must report nothing.
    for (int i = 0; i < 4; i++) {
      Lines want;
      if (i == c.firing) want.push_back(c.want);
      EXPECT_EQ(Check(*scopeRules[i]()), want) << c.scope << " rule " << i;
    }
  }
}

TEST_F(FeatureRules, ScopeRulesWalkFeaturesByName) {
  const std::string scope = "scope: {domain: d, boundedContext: b, aggregate: nope}\n";
  LoadFeatures(Feature("zeta", scope + kOneScenario) + "---\n" + Feature("alpha", scope + kOneScenario));
  EXPECT_EQ(
      Check(*rules::newFeatureReferencesUnknownAggregateRule()),
      (Lines{"feature \"alpha\" scope references aggregate \"nope\" in bounded-context \"b\" which is not "
             "declared in the model @f.dorv.yaml:10:50",
             "feature \"zeta\" scope references aggregate \"nope\" in bounded-context \"b\" which is not declared "
             "in the model @f.dorv.yaml:4:50"}));
}

TEST_F(FeatureRules, FeatureWithoutScenarios) {
  struct Case {
    const char* rest;
    bool fires;
  };
  const Case cases[] = {
      {"scope: {domain: d, boundedContext: b, aggregate: order}\n", true},
      {"scope: {domain: d, boundedContext: b, aggregate: order}\nscenarios: []\n", true},
      {"scope: {domain: d, boundedContext: b, aggregate: order}\nscenarios: {name: s}\n", true},
      {"scenarios: null\n", true},  // whatever the variant, the empty one included
      {"scope: {domain: d, boundedContext: b, aggregate: order}\nscenarios: [oddly-shaped]\n", false},
      {kOneScenario, false},
  };
  for (const Case& c : cases) {
    LoadFeatures(Feature("f", c.rest));
    Lines want;
    if (c.fires) want.push_back("feature \"f\" has no scenarios @f.dorv.yaml:3:7");
    EXPECT_EQ(Check(*rules::newFeatureWithoutScenariosRule()), want) << c.rest;
  }

  // Without a name, at the zero location (the resolver keys no such feature).
  Load({{"f.dorv.yaml", std::string(extension_testing::kFeatureHeader) + "scope: {domain: d}\n"}});
  // The resolver keys no feature that lacks a name, so the test plants one by hand under "d///",
  // viewing the first document of the only file.
  resolution_.Model.Extensions.GivenWhenThen.Features["d///"] = model::FeatureView(files_[0].Documents()[0]);
  EXPECT_EQ(Check(*rules::newFeatureWithoutScenariosRule()), (Lines{"feature \"\" has no scenarios @:0:0"}));
}

// A scenario of an aggregate or boundary feature that rejects by `invariant`
// (empty for none).
std::string Rejecting(std::string_view invariant) {
  // An empty invariant gives a scenario ending in events, which covers nothing. Otherwise the
  // scenario ends in a rejection naming the invariant, as one block entry indented to follow
  // "scenarios:".
  if (invariant.empty()) return "  - {name: s, when: {command: c, data: {}}, then: {events: []}}\n";
  return "  - {name: s, when: {command: c, data: {}}, then: {rejection: {invariant: " + std::string(invariant) +
         "}}}\n";
}

std::string UnitFeature(std::string_view name, std::string_view unitKey, std::string_view unit,
                        std::initializer_list<std::string_view> rejections) {
  std::string text =
      "scope: {domain: d, boundedContext: b, " + std::string(unitKey) + ": " + std::string(unit) + "}\nscenarios:\n";
  // So {""} yields one scenario with no rejection: the feature has scenarios but covers no
  // invariant.
  for (std::string_view invariant : rejections) text += Rejecting(invariant);
  return Feature(name, text);
}

TEST_F(FeatureRules, UncoveredInvariant) {
  const std::string positiveTotal =
      "invariant \"positive-total\" of aggregate \"order\" is not covered by any scenario "
      "@core.dorv.yaml:11:11";
  const std::string hasLines =
      "invariant \"has-lines\" of aggregate \"order\" is not covered by any scenario "
      "@core.dorv.yaml:12:11";
  const std::string quotaAggregate =
      "invariant \"within-limit\" of aggregate \"quota\" is not covered by any scenario @core.dorv.yaml:25:21";
  const std::string quotaBoundary =
      "invariant \"within-limit\" of dynamic-consistency-boundary \"quota\" is not "
      "covered by any scenario @core.dorv.yaml:31:21";
  struct Case {
    const char* what;
    std::string features;
    Lines want;
  };
  // The empty row shows that a unit no feature targets is never checked. Coverage needs an exact
  // name match, so 'positive total' with a space covers nothing. It also counts only rejections
  // from features whose scope names the same kind of unit in the same bounded context.
  const Case cases[] = {
      {"no feature exempts every unit", "", {}},
      {"a feature without rejections leaves every invariant uncovered",
       UnitFeature("f", "aggregate", "order", {""}),
       {positiveTotal, hasLines}},
      {"one rejection covers one invariant",
       UnitFeature("f", "aggregate", "order", {"", "has-lines"}),
       {positiveTotal}},
      {"two features pool their rejections",
       UnitFeature("f", "aggregate", "order", {"has-lines"}) + "---\n" +
           UnitFeature("g", "aggregate", "order", {"positive-total"}),
       {}},
      {"a rejection of an undeclared invariant covers nothing",
       UnitFeature("f", "aggregate", "order", {"'positive total'"}),
       {positiveTotal, hasLines}},
      {"an aggregate and a boundary of one name are separate units",
       UnitFeature("f", "aggregate", "quota", {"within-limit"}) + "---\n" +
           UnitFeature("g", "dynamicConsistencyBoundary", "quota", {""}),
       {quotaBoundary}},
      {"a boundary feature covers its own boundary",
       UnitFeature("f", "aggregate", "quota", {""}) + "---\n" +
           UnitFeature("g", "dynamicConsistencyBoundary", "quota", {"within-limit"}),
       {quotaAggregate}},
      {"a feature of a missing unit reports nothing here", UnitFeature("f", "aggregate", "nope", {""}), {}},
      {"a rejection in a feature of the same name in another bounded context covers nothing",
       UnitFeature("f", "aggregate", "order", {""}) + "---\n" +
           Feature("g",
                   "scope: {domain: d, boundedContext: b2, aggregate: order}\nscenarios:\n" + Rejecting("has-lines")),
       {positiveTotal, hasLines}},
      {"a rejection in a read-model feature covers nothing",
       UnitFeature("f", "aggregate", "order", {""}) + "---\n" +
           Feature("g",
                   "scope: {domain: d, boundedContext: b, readModel: orders}\nscenarios:\n" + Rejecting("has-lines")),
       {positiveTotal, hasLines}},
  };
  for (const Case& c : cases) {
    LoadFeatures(c.features);
    EXPECT_EQ(Check(*rules::newUncoveredInvariantRule()), c.want) << c.what;
  }
}

}  // namespace
