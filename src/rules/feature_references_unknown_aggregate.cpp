/*
 * Defines an error rule for given-when-then features whose scope names an aggregate the model
 * lacks. Check hands ReportUnknownScopeUnits four things: the aggregate variant, the scope's
 * aggregate node, an existence test and the frame's bounded context for the message. The helper
 * walks features in name order and skips other variants. It reports at the scope's aggregate
 * value.
 */
#include <string_view>

#include "msg/format.h"
#include "rules/catalog.h"
#include "rules/features.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class FeatureReferencesUnknownAggregateRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/gwt/feature-references-unknown-aggregate",
        .Severity = diag::Severity::kError,
        .Extension = kGivenWhenThen,
        .Description =
            "An aggregate feature describes the behaviour of one aggregate, named in its scope together with the "
            "domain and the bounded context. When the model declares no aggregate of that name in that bounded "
            "context, every scenario of the feature specifies something that does not exist: the aggregate was "
            "renamed or moved, or the scope is misspelt. Neither the schema nor the reference resolution sees a "
            "feature's scope, so this rule is its only check. An aggregate of the same name in another bounded "
            "context does not count.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    ReportUnknownScopeUnits(
        model, kAggregateVariant, &model::ScopeView::AggregateNode,
        [&model](const FeatureFrame& frame, std::string_view unit) {
          // The lookup is keyed by domain, bounded context and name together. An aggregate Order
          // declared only in another bounded context therefore does not satisfy the test, and the
          // feature is still reported.
          return model.LookupAggregate(frame.Domain, frame.BoundedContext, unit).has_value();
        },
        &FeatureFrame::BoundedContext,
        "feature %q scope references aggregate %q in bounded-context %q which is not declared in the model", reporter);
  }
};

}  // namespace

std::unique_ptr<Rule> NewFeatureReferencesUnknownAggregateRule() {
  return std::make_unique<FeatureReferencesUnknownAggregateRule>();
}

}  // namespace rules
