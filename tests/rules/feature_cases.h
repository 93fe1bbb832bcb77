#pragma once
// Features over the core model.

#include <string>
#include <string_view>

#include "rules/core_model.h"
#include "rules/rule_fixture.h"

namespace rules_testing {

inline constexpr char kOneScenario[] =
    "scenarios: [{name: s, when: {command: place-order, data: {}}, then: {events: []}}]\n";

class FeatureRules : public RuleTest {
 protected:
  // The core model, then the feature documents in "f.dorv.yaml".
  void LoadFeatures(const std::string& features) { Load({{"core.dorv.yaml", CoreModel()}, {"f.dorv.yaml", features}}); }

  // The scope rules share one table: each case fires at most one of them.
  void ExpectScopeCases(std::string_view id) {
    const std::string_view scopeRules[] = {
        "dorv/gwt/feature-references-unknown-aggregate",
        "dorv/gwt/feature-references-unknown-dynamic-consistency-boundary",
        "dorv/gwt/feature-references-unknown-process-manager",
        "dorv/gwt/feature-references-unknown-read-model",
    };
    struct Case {
      const char* scope;  // block lines below "scope:", from line 5 on
      int firing;         // index into scopeRules, -1 for none
      const char* want;
    };
    const Case cases[] = {
        {"  domain: d\n  boundedContext: b\n  aggregate: order\n", -1, ""},
        // declared only in another bounded context of the domain
        {"  domain: d\n  boundedContext: b\n  aggregate: stock\n", 0,
         "feature \"f\" scope references aggregate \"stock\" in bounded-context \"b\" which is not declared in the "
         "model "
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
      Lines want;
      if (c.firing >= 0 && scopeRules[c.firing] == id) want.push_back(c.want);
      EXPECT_EQ(Check(*RuleByID(id)), want) << c.scope;
    }
  }
};

// A scenario of an aggregate or boundary feature that rejects by `invariant`
// (empty for none).
inline std::string Rejecting(std::string_view invariant) {
  if (invariant.empty()) return "  - {name: s, when: {command: c, data: {}}, then: {events: []}}\n";
  return "  - {name: s, when: {command: c, data: {}}, then: {rejection: {invariant: " + std::string(invariant) +
         "}}}\n";
}

inline std::string UnitFeature(std::string_view name, std::string_view unitKey, std::string_view unit,
                               std::initializer_list<std::string_view> rejections) {
  std::string text =
      "scope: {domain: d, boundedContext: b, " + std::string(unitKey) + ": " + std::string(unit) + "}\nscenarios:\n";
  for (std::string_view invariant : rejections) text += Rejecting(invariant);
  return Feature(name, text);
}

}  // namespace rules_testing
