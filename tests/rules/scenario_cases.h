#pragma once
// Features of every variant over the core model, and the findings their scenarios give.

#include <string>
#include <string_view>

#include "rules/core_model.h"
#include "rules/rule_fixture.h"

namespace rules_testing {

inline constexpr char kAggregate[] = "{domain: d, boundedContext: b, aggregate: order}";
inline constexpr char kBoundary[] = "{domain: d, boundedContext: b, dynamicConsistencyBoundary: quota}";
inline constexpr char kProcessManager[] = "{domain: d, processManager: fulfilment}";
inline constexpr char kReadModel[] = "{domain: d, boundedContext: b, readModel: orders}";
inline constexpr char kNoVariant[] = "{domain: d, boundedContext: b}";

// One expected finding: its message and the text its node starts with (the
// first occurrence in the feature document after the start of the previous one's).
struct Want {
  std::string message;
  std::string at;
};

class ScenarioReferenceRules : public RuleTest {
 protected:
  // Runs the rule over the core model and one feature "f" with the scope and
  // the scenario lines; expects the findings in order.
  void Expect(std::string_view rule, std::string_view scope, std::string_view scenarios,
              const std::vector<Want>& want) {
    std::string feature = Feature("f", "scope: " + std::string(scope) + "\nscenarios:\n" + std::string(scenarios));
    Load({{"core.dorv.yaml", CoreModel()}, {"f.dorv.yaml", feature}});
    Lines expected;
    size_t from = 0;
    for (const Want& w : want) {
      std::string where = Locate("f.dorv.yaml", feature, w.at, from);
      from = feature.find(w.at, from) + 1;
      expected.push_back(w.message + " @" + where);
    }
    EXPECT_EQ(Check(*RuleByID(rule)), expected) << feature;
  }
};

inline std::string Unknown(std::string_view scenario, std::string_view label, std::string_view what,
                           std::string_view name) {
  return "feature \"f\" scenario \"" + std::string(scenario) + "\" " + std::string(label) + " references " +
         std::string(what) + " \"" + std::string(name) + "\" which is not declared in the model";
}

inline std::string UnknownTimer(std::string_view label, std::string_view timer, std::string_view scenario = "s") {
  return "feature \"f\" scenario \"" + std::string(scenario) + "\" " + std::string(label) + " references timer \"" +
         std::string(timer) + "\" which is not declared on the process-manager";
}

inline constexpr char kActorScenarios[] =
    R"(  - {name: a, when: {command: place-order, actor: clerk, data: {}}, then: {events: []}}
  - {name: b, when: {command: place-order, actor: auditor, data: {}}, then: {events: []}}
  - {name: c, when: {command: place-order, actor: ghost, data: {}}, then: {events: []}}
  - {name: d, when: {command: cancel-order, actor: clerk, data: {}}, then: {events: []}}
  - {name: e, when: {command: nope, actor: spectre, data: {}}, then: {events: []}}
  - {name: f, when: {actor: phantom, data: {}}, then: {events: []}}
  - {name: g, when: {command: place-order, actor: 7, data: {}}, then: {events: []}}
  - {name: h, when: {command: place-order, data: {}}, then: {events: []}}
)";

class ScenarioShapeRules : public RuleTest {
 protected:
  // Runs the rule over one feature "f" with the scope and the scenario lines.
  // In `want`, "@<needle>" at the end of a line stands for the location of the
  // first occurrence of the needle in the document.
  void Expect(std::string_view rule, std::string_view scope, std::string_view scenarios, const Lines& want) {
    std::string feature = Feature("f", "scope: " + std::string(scope) + "\nscenarios:\n" + std::string(scenarios));
    Load({{"f.dorv.yaml", feature}});
    Lines expected;
    for (const std::string& line : want) {
      size_t at = line.rfind(" @");
      std::string needle = line.substr(at + 2);
      expected.push_back(line.substr(0, at + 2) + (needle == ":0:0" ? needle : Locate("f.dorv.yaml", feature, needle)));
    }
    EXPECT_EQ(Check(*RuleByID(rule)), expected) << feature;
  }
};

// Scenarios with and without a when and a then, plain, merged, aliased and odd.
inline constexpr char kScenariosWithAndWithoutWhenOrThen[] =
    R"(  - &base {name: full, when: {command: c, data: {}}, then: {events: []}}
  - {name: no-when, then: {events: []}}
  - {name: no-then, when: {command: c, data: {}}}
  - {name: nulls, when: null, then: null}
  - {name: merged, <<: *base}
  - {name: 7, description: neither}
  - *base
  - just-text
)";

}  // namespace rules_testing
