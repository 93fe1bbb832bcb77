#include <optional>
#include <string>
#include <string_view>

#include <absl/container/flat_hash_map.h>
#include <absl/container/flat_hash_set.h>

#include "msg/format.h"
#include "rules/catalog.h"
#include "rules/features.h"
#include "rules/finding.h"
#include "rules/helpers.h"

namespace rules {
namespace {

// One consistency unit: its kind word, a NUL, then domain/boundedContext/name,
// written into `key` (one buffer for every unit, so that looking a unit up
// allocates nothing). The NUL keeps an aggregate and a boundary of one name apart.
const std::string& UnitKey(std::string& key, std::string_view kind, std::string_view domain,
                           std::string_view boundedContext, std::string_view name) {
  key.assign(kind);
  key += '\0';
  key += domain;
  key += '/';
  key += boundedContext;
  key += '/';
  key += name;
  return key;
}

// Unit key -> the invariant names its scenarios reject. A unit has an entry once
// any feature targets it, even one without rejections.
using CoveredInvariants = absl::flat_hash_map<std::string, absl::flat_hash_set<std::string_view>>;

CoveredInvariants CollectCoveredInvariants(const model::Model& model) {
  CoveredInvariants covered;
  std::string key;
  for (const model::FeatureView& feature : model.FeaturesByName()) {
    FeatureFrame frame = FrameOf(feature);
    if (!frame.AboutConsistencyUnit()) continue;
    auto& rejected = covered[UnitKey(key, frame.Variant, frame.Domain, frame.BoundedContext, frame.Unit)];
    for (const model::ScenarioView& scenario : scenariosOf(feature)) {
      if (std::optional<std::string_view> invariant = RejectedInvariant(scenario).Text()) rejected.insert(*invariant);
    }
  }
  return covered;
}

// Reports each named invariant of a unit that some feature targets and that no
// scenario of those features rejects.
template <class Unit>
void ReportUncoveredInvariants(const CoveredInvariants& covered, std::string_view kind, const Unit& unit,
                               std::string& key, diag::Reporter& reporter) {
  model::ScopeView scope = unit.ScopeParts();
  auto entry = covered.find(UnitKey(key, kind, scope.Domain(), scope.BoundedContext(), model::NameText(unit)));
  if (entry == covered.end()) return;
  for (const model::NamedRuleView& invariant : model::ViewsOf<model::NamedRuleView>(unit.Invariants())) {
    std::optional<std::string_view> name = invariant.Name().Text();
    if (!name || entry->second.contains(*name)) continue;
    reporter.Report(Finding(
        msg::Sprintf("invariant %q of %s %q is not covered by any scenario", *name, kind, model::NameText(unit)),
        invariant.Name().Location()));
  }
}

class UncoveredInvariantRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/gwt/uncovered-invariant",
        .Severity = diag::Severity::kWarning,
        .Extension = kGivenWhenThen,
        .Description =
            "An invariant is a rule that a consistency unit enforces by refusing commands that would break it. Once "
            "an aggregate or a dynamic consistency boundary is specified by at least one feature, each of its named "
            "invariants should be exercised by a scenario that expects a rejection naming it; an invariant that no "
            "scenario rejects is a promise the features never test. Rejections count only in features of the "
            "unit's own kind whose scope names the unit's domain, bounded context and name exactly, and the features "
            "of one unit pool their scenarios. Units without any feature are exempt, so that a model can adopt "
            "features one unit at a time.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    CoveredInvariants covered = CollectCoveredInvariants(model);
    std::string key;
    for (const model::AggregateView& aggregate : sortedByName(model.Aggregates()))
      ReportUncoveredInvariants(covered, kAggregateVariant, aggregate, key, reporter);
    for (const model::DynamicConsistencyBoundaryView& boundary : sortedByName(model.DynamicConsistencyBoundaries()))
      ReportUncoveredInvariants(covered, kDynamicConsistencyBoundaryVariant, boundary, key, reporter);
  }
};

}  // namespace

std::unique_ptr<Rule> NewUncoveredInvariantRule() { return std::make_unique<UncoveredInvariantRule>(); }

}  // namespace rules
