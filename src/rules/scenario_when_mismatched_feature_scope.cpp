/*
 * Warns when the trigger that a scenario's `when` uses is not one the feature's variant takes.
 * ExpectedWhenSelectors gives the allowed triggers for each variant, and ActualWhenSelector picks
 * the one trigger key that is judged. Check reports a mismatch at the `when` node and names the
 * allowed triggers joined with "or". Features with an empty variant, and scenarios whose `when`
 * holds none of the trigger keys, are skipped.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/feature_views.h"
#include "msg/format.h"
#include "rules/catalog.h"
#include "rules/finding.h"
#include "rules/helpers.h"

namespace rules {
namespace {

// The triggers a variant's scenarios take.
std::vector<std::string_view> ExpectedWhenSelectors(std::string_view variant) {
  using model::WhenView;
  if (variant == kAggregateVariant || variant == kDynamicConsistencyBoundaryVariant) return {WhenView::kCommand};
  if (variant == kProcessManagerVariant) return {WhenView::kEvent, WhenView::kTimer};
  if (variant == kReadModelVariant) return {WhenView::kQuery};
  // For a variant not listed above, every selector counts as a mismatch and the expected text
  // printed is empty.
  return {};
}

// The first of command, event, timer, query that the `when` mapping holds.
std::optional<std::string_view> ActualWhenSelector(const model::WhenView& when) {
  // Only the first key present is judged, so a process-manager `when` that holds both command and
  // event is reported for command, even though event is allowed.
  for (std::string_view selector : model::WhenView::kTriggerKeys) {
    if (when.HasField(selector)) return selector;
  }
  // This is reached when `when` is absent or holds no trigger key; the scenario is then not
  // judged.
  return std::nullopt;
}

bool ContainsString(const std::vector<std::string_view>& list, std::string_view text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

std::string JoinOr(const std::vector<std::string_view>& list) {
  std::string joined;
  for (std::string_view item : list) {
    // The separator goes only between items: {event, timer} becomes "event or timer", and a single
    // item stands alone.
    if (!joined.empty()) joined += " or ";
    joined += item;
  }
  return joined;
}

class ScenarioWhenMismatchedFeatureScopeRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/gwt/scenario-when-mismatched-feature-scope",
        .Severity = diag::Severity::kWarning,
        .Extension = kGivenWhenThen,
        .Description =
            "The variant of a feature, set by the unit its scope names, fixes what can trigger its scenarios: "
            "aggregates and dynamic consistency boundaries take a command, process managers an event or a timer, read "
            "models a query. A scenario whose `when` uses another trigger describes something the unit never "
            "receives. Of the selectors command, event, timer and query, the first present in `when` in this order is "
            "the one judged. The built-in given-when-then schema already binds these shapes; this rule keeps them "
            "independently of the schema.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    for (const model::FeatureView& feature : model.FeaturesByName()) {
      std::string_view variant = featureVariant(feature);
      if (variant.empty()) continue;
      // The allowed triggers depend only on the variant, so they are computed once per feature.
      std::vector<std::string_view> expected = ExpectedWhenSelectors(variant);
      for (const model::ScenarioView& scenario : scenariosOf(feature)) {
        std::optional<std::string_view> selector = ActualWhenSelector(model::WhenOf(scenario));
        // A scenario with no trigger key, or whose trigger the variant allows, gives no finding.
        if (!selector || ContainsString(expected, *selector)) continue;
        reporter.Report(Finding(
            msg::Sprintf("feature %q scenario %q when uses %q but a %s feature expects %s", model::NameText(feature),
                         model::NameText(scenario), *selector, variant, JoinOr(expected)),
            scenario.When().Location()));
      }
    }
  }
};

}  // namespace

// Each call builds a new rule instance that the caller owns.
std::unique_ptr<Rule> NewScenarioWhenMismatchedFeatureScopeRule() {
  return std::make_unique<ScenarioWhenMismatchedFeatureScopeRule>();
}

}  // namespace rules
