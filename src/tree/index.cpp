#include "tree/index.h"

#include <functional>
#include <type_traits>
#include <vector>

#include "base/workers.h"

namespace tree {

namespace {

using model::ScopeView;

// Calls visit(domain) for each domain whose node draws the document: the
// domain of its scope.
template <class View, class Visit>
void ForEachDrawingDomain(const View& view, Visit&& visit) {
  visit(view.ScopeParts().Domain());
}

// A context mapping has no scope: every domain one of its endpoints names
// draws it, once.
template <class Visit>
void ForEachDrawingDomain(const model::ContextMappingView& mapping, Visit&& visit) {
  std::vector<std::string_view> domains = ContextMappingEndpointDomains(mapping);
  std::sort(domains.begin(), domains.end());
  domains.erase(std::unique(domains.begin(), domains.end()), domains.end());
  for (std::string_view domain : domains) visit(domain);
}

// A bounded context draws the elements of its scope, but of the events only
// those that stand free; an aggregate draws its own.
template <class View>
bool DrawnInBoundedContext(const View& view) {
  if constexpr (std::is_same_v<View, model::EventView>) return view.ScopeParts().Aggregate().empty();
  return true;
}

}  // namespace

template <class View>
void ScopeIndex::FillDrawn(const model::KindRow& row, const model::KindMap<View>& views, DrawnGroups& groups) {
  for (const auto& entry : views) {
    const View& view = entry.second;
    switch (row.Tree.Parent) {
      case model::TreeParent::kModel: groups[{"", ""}].push_back(view); break;
      case model::TreeParent::kDomain:
        ForEachDrawingDomain(view, [&](std::string_view domain) { groups[{domain, ""}].push_back(view); });
        break;
      case model::TreeParent::kBoundedContext:
        if (DrawnInBoundedContext(view)) {
          ScopeView scope = view.ScopeParts();
          groups[{scope.Domain(), scope.BoundedContext()}].push_back(view);
        }
        break;
      case model::TreeParent::kUnit: break;
    }
  }
  for (auto& group : groups) model::SortByName(group.second);
}

// Each group map reads one kind map and writes only itself, so the maps are
// filled as tasks on the workers.
ScopeIndex::ScopeIndex(const model::Model& model) {
  const auto& features = model.Extensions().GivenWhenThen.Features;
  std::vector<std::function<void()>> fills = {
      [&] {
        events_ = {model.Events(), {ScopeView::kDomain, ScopeView::kBoundedContext, ScopeView::kAggregate}};
      },
      [&] {
        commandsByAggregate_ = {model.Commands(),
                                {ScopeView::kDomain, ScopeView::kBoundedContext, ScopeView::kAggregate}};
      },
      [&] {
        commandsByDCB_ = {model.Commands(),
                          {ScopeView::kDomain, ScopeView::kBoundedContext, ScopeView::kDynamicConsistencyBoundary}};
      },
      [&] {
        featuresByAggregate_ = {features, {ScopeView::kDomain, ScopeView::kBoundedContext, ScopeView::kAggregate}};
      },
      [&] {
        featuresByDCB_ = {features,
                          {ScopeView::kDomain, ScopeView::kBoundedContext, ScopeView::kDynamicConsistencyBoundary}};
      },
      [&] {
        featuresByReadModel_ = {features, {ScopeView::kDomain, ScopeView::kBoundedContext, ScopeView::kReadModel}};
      },
      [&] {
        featuresByProcessManager_ = {features,
                                     {ScopeView::kDomain, ScopeView::kBoundedContext, ScopeView::kProcessManager}};
      },
  };
  model::ForEachKind(model, [&](const model::KindRow& row, const auto& views) {
    if (row.Tree.Parent == model::TreeParent::kUnit) return;
    DrawnGroups& groups = drawn_[row.Kind];
    fills.push_back([&row, &views, &groups] { FillDrawn(row, views, groups); });
  });
  base::RunTasks(fills.size(), [&](size_t i) { fills[i](); });
}

const std::vector<model::DocumentViewBase>& ScopeIndex::Drawn(const model::KindRow& row, std::string_view domain,
                                                              std::string_view boundedContext) const {
  static const std::vector<model::DocumentViewBase> kNone;
  auto kind = drawn_.find(row.Kind);
  if (kind == drawn_.end()) return kNone;
  auto found = kind->second.find({domain, boundedContext});
  return found == kind->second.end() ? kNone : found->second;
}

}  // namespace tree
