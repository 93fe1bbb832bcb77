#pragma once
// What the given-when-then rules read from a feature: its variant, the scope
// texts its scenarios' references resolve against, and the names declared in a
// list of named items. Everything is read through total operations: a part that
// is absent or of another shape yields "" or nothing.

#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "ast/node.h"
#include "diag/diagnostic.h"
#include "model/model.h"
#include "msg/format.h"
#include "rules/finding.h"
#include "rules/helpers.h"

namespace rules {

inline constexpr std::string_view kAggregateVariant = "aggregate";
inline constexpr std::string_view kDynamicConsistencyBoundaryVariant = "dynamic-consistency-boundary";
inline constexpr std::string_view kProcessManagerVariant = "process-manager";
inline constexpr std::string_view kReadModelVariant = "read-model";

inline std::vector<model::FeatureView> featuresByName(const model::Model& model) {
  return sortedByName(model.Extensions.GivenWhenThen.Features);
}

// A feature with what every rule needs of it, read once per feature.
struct featureFrame {
  model::FeatureView feature{};
  std::string_view name{};     // the feature's name text
  std::string_view variant{};  // featureVariant
  std::string_view domain{};   // scope.domain
  std::string_view boundedContext{};
  // scope.aggregate of an aggregate feature, scope.dynamicConsistencyBoundary of a
  // dynamic-consistency-boundary feature; "" for the other variants.
  std::string_view unit{};

  // Aggregate and dynamic-consistency-boundary features are about a consistency
  // unit: their scenarios send a command and expect events or a rejection.
  bool aboutConsistencyUnit() const {
    return variant == kAggregateVariant || variant == kDynamicConsistencyBoundaryVariant;
  }
};

inline featureFrame frameOf(const model::FeatureView& feature) {
  ast::Node scope = feature.Scope();
  featureFrame frame{.feature = feature,
                     .name = nameText(feature),
                     .variant = featureVariant(feature),
                     .domain = scopeField(scope, "domain"),
                     .boundedContext = scopeField(scope, "boundedContext")};
  if (frame.variant == kAggregateVariant) frame.unit = scopeField(scope, "aggregate");
  if (frame.variant == kDynamicConsistencyBoundaryVariant) frame.unit = scopeField(scope, "dynamicConsistencyBoundary");
  return frame;
}

// Calls visit(frame, scenario) for every scenario of every feature: features in
// name order, each feature's scenarios in list order.
template <class Visit>
void forEachScenario(const model::Model& model, Visit visit) {
  for (const model::FeatureView& feature : featuresByName(model)) {
    featureFrame frame = frameOf(feature);
    for (const model::ScenarioView& scenario : scenariosOf(feature)) visit(frame, scenario);
  }
}

inline std::string_view scenarioName(const model::ScenarioView& scenario) { return textOf(scenario.Name()); }

// The texts of the `name` of the items of a list (timers, invariants); items that
// are no mapping or whose name is not text add nothing.
inline std::unordered_set<std::string_view> itemNames(const ast::Node& list) {
  std::unordered_set<std::string_view> names;
  for (const ast::Node& item : list.Seq()) {
    if (std::optional<std::string_view> name = item.Field("name").Text()) names.insert(*name);
  }
  return names;
}

// The shape of the four scope rules: for every feature of `variant`, the unit that
// the scope's `unitKey` names must exist (`exists(frame, unitName)`); otherwise the
// feature is reported at that key's value with `message`, given the feature name,
// the unit name and the frame's `container` text (its bounded context or domain).
template <class Exists>
void reportUnknownScopeUnits(const model::Model& model, std::string_view variant, std::string_view unitKey,
                             Exists exists, std::string_view featureFrame::*container, std::string_view message,
                             diag::Reporter& reporter) {
  for (const model::FeatureView& feature : featuresByName(model)) {
    featureFrame frame = frameOf(feature);
    if (frame.variant != variant) continue;
    ast::Node unit = feature.Scope().Field(unitKey);
    std::string_view unitName = textOf(unit);
    if (exists(frame, unitName)) continue;
    reporter.Report(
        finding(msg::Sprintf(msg::RuntimePattern{message}, frame.name, unitName, frame.*container), unit.Location()));
  }
}

}  // namespace rules
