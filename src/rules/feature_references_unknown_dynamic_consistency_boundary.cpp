/*
 * Defines an error rule for given-when-then features whose scope names a dynamic consistency
 * boundary the model lacks. Check reuses ReportUnknownScopeUnits and supplies the boundary
 * variant, the scope's boundary node and a lookup. Only features of that variant are examined, in
 * name order. A missing boundary is reported at the scope value that names it.
 */
#include <string_view>

#include "msg/format.h"
#include "rules/catalog.h"
#include "rules/features.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class FeatureReferencesUnknownDynamicConsistencyBoundaryRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/gwt/feature-references-unknown-dynamic-consistency-boundary",
        .Severity = diag::Severity::kError,
        .Extension = kGivenWhenThen,
        .Description =
            "A dynamic-consistency-boundary feature describes the decisions of one dynamic consistency boundary, "
            "named in its scope together with the domain and the bounded context. When the model declares no boundary "
            "of that name in that bounded context, the feature's scenarios specify something that does not exist: the "
            "boundary was renamed or moved, or the scope is misspelt. Neither the schema nor the reference resolution "
            "sees a feature's scope, so this rule is its only check.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    // The message's three %q take, in order, the feature name, the boundary name read from the
    // scope node, and the text picked by the member pointer below. Here that text is the bounded
    // context.
    ReportUnknownScopeUnits(
        model, kDynamicConsistencyBoundaryVariant, &model::ScopeView::DynamicConsistencyBoundaryNode,
        [&model](const FeatureFrame& frame, std::string_view unit) {
          // Domain and bounded context come from the feature's frame. The unit name is the scope
          // node's text, or "" when the node has none, and "" is then looked up like any other
          // name.
          return model.LookupDynamicConsistencyBoundary(frame.Domain, frame.BoundedContext, unit).has_value();
        },
        &FeatureFrame::BoundedContext,
        "feature %q scope references dynamic-consistency-boundary %q in bounded-context %q which is not declared in "
        "the model",
        reporter);
  }
};

}  // namespace

std::unique_ptr<Rule> NewFeatureReferencesUnknownDynamicConsistencyBoundaryRule() {
  return std::make_unique<FeatureReferencesUnknownDynamicConsistencyBoundaryRule>();
}

}  // namespace rules
