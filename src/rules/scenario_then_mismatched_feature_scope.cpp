/*
 * Warns when a scenario's `then` mapping holds keys that the feature's variant does not expect.
 * Check looks up the allowed keys for the variant with ExpectedThenFields and collects every text
 * key outside them with UnexpectedFields. All such keys go into a single finding per scenario at
 * the `then` node, with both key lists formatted by Bracketed. Features with an empty variant are
 * skipped.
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

// The outcome keys a variant's scenarios may expect, in the order messages list them.
std::vector<std::string_view> ExpectedThenFields(std::string_view variant) {
  using model::ThenView;
  // Both consistency-unit variants share one outcome vocabulary.
  if (variant == kAggregateVariant || variant == kDynamicConsistencyBoundaryVariant)
    return {ThenView::kEvents, ThenView::kRejection};
  if (variant == kProcessManagerVariant)
    return {ThenView::kEmits, ThenView::kSetTimers, ThenView::kCancelTimers, ThenView::kState, ThenView::kEnded};
  if (variant == kReadModelVariant) return {ThenView::kResult, ThenView::kReadModel};
  // For a variant not listed above the list is empty, so every text key of `then` would count as
  // unexpected.
  return {};
}

// The text keys of `then` outside `expected`, in document order, each occurrence
// once; keys that are no text (a number, a merge key) are passed over.
std::vector<std::string_view> UnexpectedFields(const ast::Node& then, const std::vector<std::string_view>& expected) {
  std::vector<std::string_view> unexpected;
  for (const ast::MapEntry& entry : then.Entries()) {
    std::optional<std::string_view> key = entry.Key.Text();
    // A linear search is enough here, because an expected list has at most five keys.
    if (key && std::find(expected.begin(), expected.end(), *key) == expected.end()) unexpected.push_back(*key);
  }
  return unexpected;
}

// A list as messages print it: "[a b]".
std::string Bracketed(const std::vector<std::string_view>& items) {
  std::string text = "[";
  for (std::string_view item : items) {
    // The size test is true once anything follows the opening bracket, so a space goes before
    // every item but the first: {emits, state} becomes "[emits state]", and an empty list becomes
    // "[]".
    if (text.size() > 1) text += ' ';
    text += item;
  }
  return text + "]";
}

class ScenarioThenMismatchedFeatureScopeRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/gwt/scenario-then-mismatched-feature-scope",
        .Severity = diag::Severity::kWarning,
        .Extension = kGivenWhenThen,
        .Description =
            "The variant of a feature also fixes what its scenarios may expect: aggregates and dynamic consistency "
            "boundaries answer with `events` or a `rejection`; process managers with `emits`, `setTimers`, "
            "`cancelTimers`, `state` or `ended`; read models with a `result` or their `readModel` content. A key in "
            "`then` that the variant does not know states an outcome the unit cannot produce, often a scenario copied "
            "from a feature of another kind. Only unexpected keys are reported, all of them in one finding per "
            "scenario. The built-in given-when-then schema already binds these shapes; this rule keeps them "
            "independently of the schema.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    for (const model::FeatureView& feature : model.FeaturesByName()) {
      std::string_view variant = featureVariant(feature);
      // Without a variant there is no expected list to judge against, so the whole feature is
      // skipped.
      if (variant.empty()) continue;
      // The expected list depends only on the variant, so it is computed once per feature.
      std::vector<std::string_view> expected = ExpectedThenFields(variant);
      for (const model::ScenarioView& scenario : scenariosOf(feature)) {
        std::vector<std::string_view> unexpected = UnexpectedFields(scenario.Then(), expected);
        // Only scenarios with at least one unexpected key are reported.
        if (unexpected.empty()) continue;
        // For example, a process-manager scenario whose `then` holds `events` is reported with
        // "[events]" set against the five process-manager keys.
        reporter.Report(Finding(msg::Sprintf("feature %q scenario %q then carries %s but a %s feature expects only %s",
                                             model::NameText(feature), model::NameText(scenario), Bracketed(unexpected),
                                             variant, Bracketed(expected)),
                                scenario.Then().Location()));
      }
    }
  }
};

}  // namespace

// Each call builds a new rule instance that the caller owns.
std::unique_ptr<Rule> NewScenarioThenMismatchedFeatureScopeRule() {
  return std::make_unique<ScenarioThenMismatchedFeatureScopeRule>();
}

}  // namespace rules
