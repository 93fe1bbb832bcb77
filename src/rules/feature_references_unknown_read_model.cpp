/*
 * Defines an error rule for given-when-then features whose scope names a read model the model
 * lacks. Check calls ReportUnknownScopeUnits with the read-model variant, the scope's readModel
 * node and a lookup in the frame's domain and bounded context. Matching features are walked in
 * name order and reported at the scope value.
 */
#include <string_view>

#include "msg/format.h"
#include "rules/catalog.h"
#include "rules/features.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class FeatureReferencesUnknownReadModelRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/gwt/feature-references-unknown-read-model",
        .Severity = diag::Severity::kError,
        .Extension = kGivenWhenThen,
        .Description =
            "A read-model feature describes what one read model answers after a history of events, named in its scope "
            "together with the domain and the bounded context. When the model declares no read model of that name in "
            "that bounded context, the feature's scenarios specify a projection that does not exist: it was renamed "
            "or moved, or the scope is misspelt. Neither the schema nor the reference resolution sees a feature's "
            "scope, so this rule is its only check.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    ReportUnknownScopeUnits(
        model, kReadModelVariant, &model::ScopeView::ReadModelNode,
        [&model](const FeatureFrame& frame, std::string_view unit) {
          // The lookup needs all three parts to match. A read model of the same name in another
          // bounded context of the domain leaves the feature reported.
          return model.LookupReadModel(frame.Domain, frame.BoundedContext, unit).has_value();
        },
        &FeatureFrame::BoundedContext,
        "feature %q scope references read-model %q in bounded-context %q which is not declared in the model", reporter);
  }
};

}  // namespace

std::unique_ptr<Rule> NewFeatureReferencesUnknownReadModelRule() {
  return std::make_unique<FeatureReferencesUnknownReadModelRule>();
}

}  // namespace rules
