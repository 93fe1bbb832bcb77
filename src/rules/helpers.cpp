#include "rules/helpers.h"

namespace rules {

std::string_view featureVariant(const model::FeatureView& feature) {
  static constexpr std::pair<std::string_view, std::string_view> kVariants[] = {
      {"aggregate", "aggregate"},
      {"dynamicConsistencyBoundary", "dynamic-consistency-boundary"},
      {"processManager", "process-manager"},
      {"readModel", "read-model"},
  };
  ast::Node scope = feature.Scope();
  for (const auto& [key, variant] : kVariants) {
    if (scope.HasField(key)) return variant;
  }
  return "";
}

std::vector<model::ScenarioView> scenariosOf(const model::FeatureView& feature) {
  std::vector<model::ScenarioView> scenarios;
  for (const ast::Node& item : feature.Scenarios().Seq()) scenarios.emplace_back(item);
  return scenarios;
}

}  // namespace rules
