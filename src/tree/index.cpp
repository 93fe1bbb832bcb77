#include "tree/index.h"

#include <type_traits>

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

ScopeIndex::ScopeIndex(const model::Model& model)
    : events_(model.Events, {ScopeView::kDomain, ScopeView::kBoundedContext, ScopeView::kAggregate}),
      commandsByAggregate_(model.Commands, {ScopeView::kDomain, ScopeView::kBoundedContext, ScopeView::kAggregate}),
      commandsByDCB_(model.Commands,
                     {ScopeView::kDomain, ScopeView::kBoundedContext, ScopeView::kDynamicConsistencyBoundary}),
      featuresByAggregate_(model.Extensions.GivenWhenThen.Features,
                           {ScopeView::kDomain, ScopeView::kBoundedContext, ScopeView::kAggregate}),
      featuresByDCB_(model.Extensions.GivenWhenThen.Features,
                     {ScopeView::kDomain, ScopeView::kBoundedContext, ScopeView::kDynamicConsistencyBoundary}),
      featuresByReadModel_(model.Extensions.GivenWhenThen.Features,
                           {ScopeView::kDomain, ScopeView::kBoundedContext, ScopeView::kReadModel}),
      featuresByProcessManager_(model.Extensions.GivenWhenThen.Features,
                                {ScopeView::kDomain, ScopeView::kBoundedContext, ScopeView::kProcessManager}) {
  model::ForEachKind(model, [&](const model::KindRow& row, const auto& views) {
    for (const auto& entry : views) {
      const auto& view = entry.second;
      switch (row.Tree.Parent) {
        case model::TreeParent::kModel: drawn_[{row.Kind, "", ""}].push_back(view); break;
        case model::TreeParent::kDomain:
          ForEachDrawingDomain(view, [&](std::string_view domain) { drawn_[{row.Kind, domain, ""}].push_back(view); });
          break;
        case model::TreeParent::kBoundedContext:
          if (DrawnInBoundedContext(view)) {
            ScopeView scope = view.ScopeParts();
            drawn_[{row.Kind, scope.Domain(), scope.BoundedContext()}].push_back(view);
          }
          break;
        case model::TreeParent::kUnit: break;
      }
    }
  });
  for (auto& group : drawn_) model::SortByName(group.second);
}

const std::vector<model::DocumentViewBase>& ScopeIndex::Drawn(const model::KindRow& row, std::string_view domain,
                                                              std::string_view boundedContext) const {
  static const std::vector<model::DocumentViewBase> kNone;
  auto found = drawn_.find({row.Kind, domain, boundedContext});
  return found == drawn_.end() ? kNone : found->second;
}

}  // namespace tree
