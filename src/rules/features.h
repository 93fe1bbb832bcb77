#pragma once
// What the given-when-then rules read from a feature: its variant and the scope
// texts its scenarios' references resolve against. The scenarios' steps are read
// through the model's feature views. Everything is read through total
// operations: a part that is absent or of another shape yields "" or nothing.

#include <optional>
#include <string_view>
#include <vector>

#include <absl/container/flat_hash_set.h>

#include "ast/node.h"
#include "diag/diagnostic.h"
#include "model/feature_views.h"
#include "model/model.h"
#include "msg/format.h"
#include "rules/finding.h"
#include "rules/helpers.h"

namespace rules {

// A feature with what every rule needs of it, read once per feature.
struct FeatureFrame {
  model::FeatureView Feature{};
  std::string_view Name{};     // the feature's name text
  std::string_view Variant{};  // featureVariant
  std::string_view Domain{};   // scope.domain
  std::string_view BoundedContext{};
  // scope.aggregate of an aggregate feature, scope.dynamicConsistencyBoundary of a
  // dynamic-consistency-boundary feature; "" for the other variants.
  std::string_view Unit{};

  // Aggregate and dynamic-consistency-boundary features are about a consistency
  // unit: their scenarios send a command and expect events or a rejection.
  bool AboutConsistencyUnit() const {
    return Variant == kAggregateVariant || Variant == kDynamicConsistencyBoundaryVariant;
  }
};

inline FeatureFrame FrameOf(const model::FeatureView& feature) {
  model::ScopeView scope = feature.ScopeParts();
  FeatureFrame frame{.Feature = feature,
                     .Name = model::NameText(feature),
                     .Variant = featureVariant(feature),
                     .Domain = scope.Domain(),
                     .BoundedContext = scope.BoundedContext()};
  if (frame.Variant == kAggregateVariant) frame.Unit = scope.Aggregate();
  if (frame.Variant == kDynamicConsistencyBoundaryVariant) frame.Unit = scope.DynamicConsistencyBoundary();
  return frame;
}

// Calls visit(frame, scenario) for every scenario of every feature: features in
// name order, each feature's scenarios in list order.
template <class Visit>
void ForEachScenario(const model::Model& model, Visit visit) {
  for (const model::FeatureView& feature : model.FeaturesByName()) {
    FeatureFrame frame = FrameOf(feature);
    for (const model::ScenarioView& scenario : scenariosOf(feature)) visit(frame, scenario);
  }
}

// The invariant a scenario's rejection names (its `then.rejection.invariant`);
// absent when the scenario expects no rejection.
inline ast::Node RejectedInvariant(const model::ScenarioView& scenario) {
  return model::ThenOf(scenario).Rejection().Invariant();
}

// The name texts of a unit's `invariants`.
inline absl::flat_hash_set<std::string_view> InvariantNames(const ast::Node& invariants) {
  return model::NameTextsOf(model::ViewsOf<model::NamedRuleView>(invariants));
}

// The shape of the four scope rules: for every feature of `variant`, the unit that
// the scope's part `unitPart` names must exist (`exists(frame, unitName)`); otherwise the
// feature is reported at that key's value with `message`, given the feature name,
// the unit name and the frame's `container` text (its bounded context or domain).
template <class Exists>
void ReportUnknownScopeUnits(const model::Model& model, std::string_view variant,
                             ast::Node (model::ScopeView::*unitPart)() const, Exists exists,
                             std::string_view FeatureFrame::*container, msg::Pattern<3> message,
                             diag::Reporter& reporter) {
  for (const model::FeatureView& feature : model.FeaturesByName()) {
    FeatureFrame frame = FrameOf(feature);
    if (frame.Variant != variant) continue;
    ast::Node unit = (feature.ScopeParts().*unitPart)();
    std::string_view unitName = model::TextOf(unit);
    if (exists(frame, unitName)) continue;
    reporter.Report(Finding(msg::Sprintf(message, frame.Name, unitName, frame.*container), unit.Location()));
  }
}

}  // namespace rules
