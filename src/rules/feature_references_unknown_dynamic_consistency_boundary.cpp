#include <string_view>

#include "msg/format.h"
#include "rules/catalog.h"
#include "rules/features.h"
#include "rules/finding.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class featureReferencesUnknownDynamicConsistencyBoundaryRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta meta{
        .ID = "dorv/gwt/feature-references-unknown-dynamic-consistency-boundary",
        .Severity = diag::Severity::Error,
        .Extension = kGivenWhenThen,
        .Description =
            "A dynamic-consistency-boundary feature describes the decisions of one dynamic consistency boundary, "
            "named in its scope together with the domain and the bounded context. When the model declares no boundary "
            "of that name in that bounded context, the feature's scenarios specify something that does not exist: the "
            "boundary was renamed or moved, or the scope is misspelt. Neither the schema nor the reference resolution "
            "sees a feature's scope, so this rule is its only check.",
    };
    return meta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    reportUnknownScopeUnits(
        model, kDynamicConsistencyBoundaryVariant, &model::ScopeView::DynamicConsistencyBoundaryNode,
        [&model](const featureFrame& frame, std::string_view unit) {
          return model.LookupDynamicConsistencyBoundary(frame.domain, frame.boundedContext, unit).has_value();
        },
        &featureFrame::boundedContext,
        "feature %q scope references dynamic-consistency-boundary %q in bounded-context %q which is not declared in "
        "the model",
        reporter);
  }
};

}  // namespace

std::unique_ptr<Rule> newFeatureReferencesUnknownDynamicConsistencyBoundaryRule() {
  return std::make_unique<featureReferencesUnknownDynamicConsistencyBoundaryRule>();
}

}  // namespace rules
