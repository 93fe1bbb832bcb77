#pragma once
// Operations every rule shares. All are pure and total: absent or ill-shaped
// nodes give empty results, never a fault. Texts of nodes and names are read with
// model::TextOf and model::NameText: "" when there is no text, in comparisons and
// messages alike.

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "ast/node.h"
#include "model/keys.h"
#include "model/kinds.h"
#include "model/model.h"
#include "model/views.h"

namespace rules {

// Every view of a kind map ordered by name text in byte order. Equal names keep
// the map's order (by composite key), so a walk is the same on every run
// (model::SortedByName, under the name the rules call it by).
template <class View>
std::vector<View> sortedByName(const model::KindMap<View>& views) {
  return model::SortedByName(views);
}

// The text of one key of a document's `scope` node; "" when the scope is absent
// or no mapping, the key is missing or its value has no text (model::ScopeText,
// under the name the rules call it by).
inline std::string_view scopeField(const ast::Node& scope, std::string_view key) {
  return model::ScopeText(scope, key);
}

// The variants of a feature: the kind of the unit its scope names.
inline constexpr std::string_view kAggregateVariant = model::RowOf<model::AggregateView>().Kind;
inline constexpr std::string_view kDynamicConsistencyBoundaryVariant =
    model::RowOf<model::DynamicConsistencyBoundaryView>().Kind;
inline constexpr std::string_view kProcessManagerVariant = model::RowOf<model::ProcessManagerView>().Kind;
inline constexpr std::string_view kReadModelVariant = model::RowOf<model::ReadModelView>().Kind;

// The shape of a feature, from the first of aggregate, dynamicConsistencyBoundary,
// processManager, readModel present in its scope (whatever the value): one of the
// variants above; "" for none.
std::string_view featureVariant(const model::FeatureView& feature);

// One ScenarioView per item of the feature's `scenarios` sequence, in document
// order, whatever the items are; empty when `scenarios` is absent or no sequence
// (model::ViewsOf over the feature's scenarios).
inline std::vector<model::ScenarioView> scenariosOf(const model::FeatureView& feature) {
  return model::ViewsOf<model::ScenarioView>(feature.Scenarios());
}

// True when the schema's `properties` mapping has the key `name` (only direct
// properties count), as model::SchemaView answers it.
inline bool SchemaHasProperty(const ast::Node& schema, std::string_view name) {
  return model::SchemaView(schema).HasProperty(name);
}

}  // namespace rules
