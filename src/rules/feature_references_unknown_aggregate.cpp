#include <string_view>

#include "msg/format.h"
#include "rules/catalog.h"
#include "rules/features.h"
#include "rules/finding.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class featureReferencesUnknownAggregateRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta meta{
        .ID = "dorv/gwt/feature-references-unknown-aggregate",
        .Severity = diag::Severity::Error,
        .Extension = kGivenWhenThen,
        .Description =
            "An aggregate feature describes the behaviour of one aggregate, named in its scope together with the "
            "domain and the bounded context. When the model declares no aggregate of that name in that bounded "
            "context, every scenario of the feature specifies something that does not exist: the aggregate was "
            "renamed or moved, or the scope is misspelt. Neither the schema nor the reference resolution sees a "
            "feature's scope, so this rule is its only check. An aggregate of the same name in another bounded "
            "context does not count.",
    };
    return meta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    reportUnknownScopeUnits(
        model, kAggregateVariant, &model::ScopeView::AggregateNode,
        [&model](const featureFrame& frame, std::string_view unit) {
          return model.LookupAggregate(frame.domain, frame.boundedContext, unit).has_value();
        },
        &featureFrame::boundedContext,
        "feature %q scope references aggregate %q in bounded-context %q which is not declared in the model", reporter);
  }
};

}  // namespace

std::unique_ptr<Rule> newFeatureReferencesUnknownAggregateRule() {
  return std::make_unique<featureReferencesUnknownAggregateRule>();
}

}  // namespace rules
