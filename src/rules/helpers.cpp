#include "rules/helpers.h"

namespace rules {

std::string_view featureVariant(const model::FeatureView& feature) {
  // The scope part that picks each variant, in the order they are tried.
  static constexpr std::pair<ast::Node (model::ScopeView::*)() const, std::string_view> kVariants[] = {
      {&model::ScopeView::AggregateNode, kAggregateVariant},
      {&model::ScopeView::DynamicConsistencyBoundaryNode, kDynamicConsistencyBoundaryVariant},
      {&model::ScopeView::ProcessManagerNode, kProcessManagerVariant},
      {&model::ScopeView::ReadModelNode, kReadModelVariant},
  };
  model::ScopeView scope = feature.ScopeParts();
  for (const auto& [part, variant] : kVariants) {
    if ((scope.*part)().Exists()) return variant;
  }
  return "";
}

}  // namespace rules
