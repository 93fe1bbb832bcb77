/*
 * Reports a scenario's `then.rejection.invariant` when the aggregate or dynamic consistency
 * boundary that the feature is about does not declare that invariant. UnitInvariants resolves the
 * feature to its unit's `invariants` node. Check collects the declared names from that node once
 * per feature with InvariantNames and tests every scenario's rejected invariant against the set.
 * Features with no resolvable unit are skipped as a whole.
 */
#include <optional>
#include <string_view>

#include <absl/container/flat_hash_set.h>

#include "msg/format.h"
#include "rules/catalog.h"
#include "rules/features.h"
#include "rules/finding.h"
#include "rules/helpers.h"

namespace rules {
namespace {

// The `invariants` node of the unit a feature is about; none when the feature is
// about no consistency unit or the model lacks the unit.
std::optional<ast::Node> UnitInvariants(const model::Model& model, const FeatureFrame& frame) {
  if (frame.Variant == kAggregateVariant) {
    // The frame's Unit is used as the aggregate's name in the frame's domain and bounded context;
    // if the lookup fails, control falls through to the final return.
    if (auto aggregate = model.LookupAggregate(frame.Domain, frame.BoundedContext, frame.Unit))
      return aggregate->Invariants();
  } else if (frame.Variant == kDynamicConsistencyBoundaryVariant) {
    if (auto boundary = model.LookupDynamicConsistencyBoundary(frame.Domain, frame.BoundedContext, frame.Unit))
      return boundary->Invariants();
  }
  // This is also reached when the unit lookup fails, so a missing unit silences this rule for all
  // of that feature's scenarios.
  return std::nullopt;
}

class ScenarioRejectionReferencesUnknownInvariantRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/gwt/scenario-rejection-references-unknown-invariant",
        .Severity = diag::Severity::kError,
        .Extension = kGivenWhenThen,
        .Description =
            "A scenario that expects a command to be refused names the cause in `then.rejection.invariant`, so that "
            "every refusal can be traced to a rule the unit enforces. The invariant must be one that the feature's "
            "aggregate or dynamic consistency boundary declares by name under its `invariants`; a rejection by an "
            "unknown invariant points at a rule the model does not have. When the unit itself is missing, its "
            "rejections are not checked; that feature is reported by the scope rules.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    for (const model::FeatureView& feature : model.FeaturesByName()) {
      FeatureFrame frame = FrameOf(feature);
      std::optional<ast::Node> invariants = UnitInvariants(model, frame);
      // Process-manager and read-model features, and features with no variant, drop out here.
      if (!invariants) continue;
      absl::flat_hash_set<std::string_view> declared = InvariantNames(*invariants);
      for (const model::ScenarioView& scenario : scenariosOf(feature)) {
        ast::Node invariant = RejectedInvariant(scenario);
        // A scenario that expects events instead of a rejection has no invariant text and is
        // passed over.
        std::optional<std::string_view> name = invariant.Text();
        // For example, if the unit declares only NoNegativeStock, a rejection naming StockPositive
        // is reported and one naming NoNegativeStock is not.
        if (!name || declared.contains(*name)) continue;
        reporter.Report(Finding(msg::Sprintf("feature %q scenario %q rejection references invariant %q which the "
                                             "targeted unit does not declare",
                                             frame.Name, model::NameText(scenario), *name),
                                invariant.Location()));
      }
    }
  }
};

}  // namespace

// Each call builds a new rule instance that the caller owns.
std::unique_ptr<Rule> NewScenarioRejectionReferencesUnknownInvariantRule() {
  return std::make_unique<ScenarioRejectionReferencesUnknownInvariantRule>();
}

}  // namespace rules
