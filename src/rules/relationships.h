#pragma once
// The shape the relationship rules share: gather, across the whole model, the keys
// of everything some document refers to, then walk one kind in name order and
// report every element whose own key nobody gathered.

#include <string>
#include <string_view>
#include <tuple>

#include <absl/container/flat_hash_set.h>

#include "diag/diagnostic.h"
#include "model/model.h"
#include "msg/format.h"
#include "rules/finding.h"
#include "rules/helpers.h"

namespace rules {

// Composite keys ("d/b//e", "d/name") of referenced elements, built once per check
// and probed once per inspected element. Segments are compared byte for byte; a
// missing segment is "" and keeps its separator.
using ReferenceSet = absl::flat_hash_set<std::string>;

// Reports every view of `views`, in name order, for which `isReferenced(view)` is
// false, at its name, with `message` ("... %q ...") given its name text.
template <class View, class IsReferenced>
void ReportUnreferenced(const model::KindMap<View>& views, IsReferenced isReferenced, msg::Pattern<1> message,
                        diag::Reporter& reporter) {
  for (const View& view : sortedByName(views)) {
    if (isReferenced(view)) continue;
    reporter.Report(Finding(msg::Sprintf(message, model::NameText(view)), view.Name().Location()));
  }
}

// The aggregates that some event or command belongs to, each as its (domain,
// bounded context, aggregate) texts. A member without `aggregate` in its scope
// belongs to none, whatever its name. Only asked whether it holds a key, so it
// hashes.
using AggregateSet = absl::flat_hash_set<std::tuple<std::string_view, std::string_view, std::string_view>>;

template <class View>
AggregateSet AggregatesWithMembers(const model::KindMap<View>& members) {
  AggregateSet owners;
  for (const auto& [key, member] : members) {
    model::ScopeView scope = member.ScopeParts();
    std::string_view aggregate = scope.Aggregate();
    if (aggregate.empty()) continue;
    owners.emplace(scope.Domain(), scope.BoundedContext(), aggregate);
  }
  return owners;
}

inline bool HasMembers(const AggregateSet& owners, const model::AggregateView& aggregate) {
  model::ScopeView scope = aggregate.ScopeParts();
  return owners.contains({scope.Domain(), scope.BoundedContext(), model::NameText(aggregate)});
}

}  // namespace rules
