#include <optional>
#include <string_view>
#include <unordered_set>

#include "msg/format.h"
#include "rules/catalog.h"
#include "rules/features.h"
#include "rules/finding.h"
#include "rules/helpers.h"

namespace rules {
namespace {

// The `invariants` node of the unit a feature is about; none when the feature is
// about no consistency unit or the model lacks the unit.
std::optional<ast::Node> unitInvariants(const model::Model& model, const featureFrame& frame) {
  if (frame.variant == kAggregateVariant) {
    if (auto aggregate = model.LookupAggregate(frame.domain, frame.boundedContext, frame.unit))
      return aggregate->Invariants();
  } else if (frame.variant == kDynamicConsistencyBoundaryVariant) {
    if (auto boundary = model.LookupDynamicConsistencyBoundary(frame.domain, frame.boundedContext, frame.unit))
      return boundary->Invariants();
  }
  return std::nullopt;
}

class scenarioRejectionReferencesUnknownInvariantRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta meta{
        .ID = "dorv/gwt/scenario-rejection-references-unknown-invariant",
        .Severity = diag::Severity::Error,
        .Extension = kGivenWhenThen,
        .Description =
            "A scenario that expects a command to be refused names the cause in `then.rejection.invariant`, so that "
            "every refusal can be traced to a rule the unit enforces. The invariant must be one that the feature's "
            "aggregate or dynamic consistency boundary declares by name under its `invariants`; a rejection by an "
            "unknown invariant points at a rule the model does not have. When the unit itself is missing, its "
            "rejections are not checked; that feature is reported by the scope rules.",
    };
    return meta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    for (const model::FeatureView& feature : featuresByName(model)) {
      featureFrame frame = frameOf(feature);
      std::optional<ast::Node> invariants = unitInvariants(model, frame);
      if (!invariants) continue;
      std::unordered_set<std::string_view> declared = invariantNames(*invariants);
      for (const model::ScenarioView& scenario : scenariosOf(feature)) {
        ast::Node invariant = rejectedInvariant(scenario);
        std::optional<std::string_view> name = invariant.Text();
        if (!name || declared.contains(*name)) continue;
        reporter.Report(finding(msg::Sprintf("feature %q scenario %q rejection references invariant %q which the "
                                             "targeted unit does not declare",
                                             frame.name, model::NameText(scenario), *name),
                                invariant.Location()));
      }
    }
  }
};

}  // namespace

std::unique_ptr<Rule> newScenarioRejectionReferencesUnknownInvariantRule() {
  return std::make_unique<scenarioRejectionReferencesUnknownInvariantRule>();
}

}  // namespace rules
