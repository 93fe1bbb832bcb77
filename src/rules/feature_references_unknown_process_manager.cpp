/*
 * Defines an error rule for given-when-then features whose scope names a process manager the model
 * lacks. Check calls ReportUnknownScopeUnits with the process-manager variant, the scope's
 * processManager node and a lookup that uses the domain alone. Features are visited in name order,
 * and a missing manager is reported at the scope value.
 */
#include <string_view>

#include "msg/format.h"
#include "rules/catalog.h"
#include "rules/features.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class FeatureReferencesUnknownProcessManagerRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/gwt/feature-references-unknown-process-manager",
        .Severity = diag::Severity::kError,
        .Extension = kGivenWhenThen,
        .Description =
            "A process-manager feature describes how one process manager reacts to events and timers. Process "
            "managers belong to a domain, not to a bounded context, so the feature's scope names the domain and the "
            "process manager only. When the model declares no process manager of that name in that domain, the "
            "feature's scenarios specify something that does not exist: it was renamed, or the scope is misspelt. "
            "Neither the schema nor the reference resolution sees a feature's scope, so this rule is its only check.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    // The third %q is filled from FeatureFrame::Domain, not BoundedContext, so the message matches
    // the domain-wide lookup below.
    ReportUnknownScopeUnits(
        model, kProcessManagerVariant, &model::ScopeView::ProcessManagerNode,
        [&model](const FeatureFrame& frame, std::string_view unit) {
          // The lookup takes the domain and the name only. Any bounded context in the scope is
          // ignored, so the scope matches a manager of that domain whatever bounded context it
          // also names.
          return model.LookupProcessManager(frame.Domain, unit).has_value();
        },
        &FeatureFrame::Domain,
        "feature %q scope references process-manager %q in domain %q which is not declared in the model", reporter);
  }
};

}  // namespace

std::unique_ptr<Rule> NewFeatureReferencesUnknownProcessManagerRule() {
  return std::make_unique<FeatureReferencesUnknownProcessManagerRule>();
}

}  // namespace rules
