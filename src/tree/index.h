#pragma once
// The child groups of the display tree, collected in one pass over each kind map
// and looked up by the scope texts of the parent, so building the tree costs one
// lookup per parent and group rather than one pass over a whole map.

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "model/keys.h"
#include "model/kinds.h"
#include "model/model.h"
#include "tree/support.h"

namespace tree {

// The views of one kind grouped by the texts of N scope keys. A member belongs to
// a group when each of its scope texts equals the group's value byte for byte; a
// missing key or one that holds no text reads as the empty text.
template <class View, size_t N>
class ScopeGroups {
 public:
  using Values = std::array<std::string_view, N>;

  ScopeGroups() = default;
  ScopeGroups(const model::KindMap<View>& views, const std::array<std::string_view, N>& scopeKeys) {
    for (const auto& entry : views) {
      const View& view = entry.second;
      ast::Node scope = view.Scope();
      Values values;
      for (size_t i = 0; i < N; ++i) values[i] = model::ScopeText(scope, scopeKeys[i]);
      groups_[values].push_back(view);
    }
    for (auto& group : groups_) model::SortByName(group.second);
  }

  // The members whose scope texts equal `values`, sorted by name.
  const std::vector<View>& Members(const Values& values) const {
    static const std::vector<View> kNone;
    auto found = groups_.find(values);
    return found == groups_.end() ? kNone : found->second;
  }

 private:
  std::map<Values, std::vector<View>> groups_;
};

// Every child group of the display tree, for one model. Once built it is only
// read, so any number of threads may read it at once.
class ScopeIndex {
 public:
  explicit ScopeIndex(const model::Model& model);

  // The documents of the row's kind that a parent of its TreeParent draws,
  // sorted by name: under the root every one; under a domain, those of the
  // domain's name; under a bounded context, those of its domain scope text and
  // its name. Empty for a kind its units draw themselves.
  const std::vector<model::DocumentViewBase>& Drawn(const model::KindRow& row, std::string_view domain,
                                                    std::string_view boundedContext) const;

  // Groups of a consistency unit, read model or process manager: the unit's own
  // domain and bounded-context scope texts and its name.
  const std::vector<model::CommandView>& CommandsOfAggregate(std::string_view d, std::string_view b,
                                                             std::string_view aggregate) const {
    return commandsByAggregate_.Members({d, b, aggregate});
  }
  const std::vector<model::EventView>& EventsOfAggregate(std::string_view d, std::string_view b,
                                                         std::string_view aggregate) const {
    return events_.Members({d, b, aggregate});
  }
  const std::vector<model::CommandView>& CommandsOfDCB(std::string_view d, std::string_view b,
                                                       std::string_view dcb) const {
    return commandsByDCB_.Members({d, b, dcb});
  }
  const std::vector<model::FeatureView>& FeaturesOfAggregate(std::string_view d, std::string_view b,
                                                             std::string_view aggregate) const {
    return featuresByAggregate_.Members({d, b, aggregate});
  }
  const std::vector<model::FeatureView>& FeaturesOfDCB(std::string_view d, std::string_view b,
                                                       std::string_view dcb) const {
    return featuresByDCB_.Members({d, b, dcb});
  }
  const std::vector<model::FeatureView>& FeaturesOfReadModel(std::string_view d, std::string_view b,
                                                             std::string_view readModel) const {
    return featuresByReadModel_.Members({d, b, readModel});
  }
  // A process manager's features name no bounded context.
  const std::vector<model::FeatureView>& FeaturesOfProcessManager(std::string_view d,
                                                                  std::string_view processManager) const {
    return featuresByProcessManager_.Members({d, "", processManager});
  }

 private:
  // domain, bounded context -> the documents of one kind drawn there
  using DrawnGroups = std::map<std::array<std::string_view, 2>, std::vector<model::DocumentViewBase>>;
  template <class View>
  static void FillDrawn(const model::KindRow& row, const model::KindMap<View>& views, DrawnGroups& groups);

  // kind -> its groups
  std::map<std::string_view, DrawnGroups> drawn_;

  ScopeGroups<model::EventView, 3> events_;
  ScopeGroups<model::CommandView, 3> commandsByAggregate_;
  ScopeGroups<model::CommandView, 3> commandsByDCB_;
  ScopeGroups<model::FeatureView, 3> featuresByAggregate_;
  ScopeGroups<model::FeatureView, 3> featuresByDCB_;
  ScopeGroups<model::FeatureView, 3> featuresByReadModel_;
  ScopeGroups<model::FeatureView, 3> featuresByProcessManager_;
};

}  // namespace tree
