#include "rules/catalog.h"
#include "rules/helpers.h"
#include "rules/relationships.h"

namespace rules {
namespace {

class boundedContextWithoutConsistencyUnitRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta meta{
        .ID = "dorv/modeling/bounded-context-without-consistency-unit",
        .Severity = diag::Severity::Warning,
        .Extension = kCore,
        .Description =
            "A bounded context earns its boundary by owning decisions, and decisions are taken by consistency "
            "units: aggregates, or dynamic consistency boundaries spanned over the events a decision consults. A "
            "bounded context with neither decides nothing; it may be a placeholder whose behaviour is still to be "
            "modelled, or a boundary drawn around read models and reactions alone, whose place is probably "
            "another context. The rule warns about every bounded context that no aggregate and no dynamic "
            "consistency boundary of its domain names in its scope. Either kind of unit is enough.",
    };
    return meta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    referenceSet unitContexts;
    for (const auto& [key, aggregate] : model.Aggregates) unitContexts.insert(contextOf(aggregate.ScopeParts()));
    for (const auto& [key, boundary] : model.DynamicConsistencyBoundaries)
      unitContexts.insert(contextOf(boundary.ScopeParts()));
    reportUnreferenced(
        model.BoundedContexts,
        [&](const model::BoundedContextView& context) {
          return unitContexts.contains(
              model::BoundedContextKey(context.ScopeParts().Domain(), model::NameText(context)));
        },
        "bounded-context %q has no aggregates or dynamic-consistency-boundaries", reporter);
  }

 private:
  // domain/boundedContext of a unit's scope.
  static std::string contextOf(const model::ScopeView& scope) {
    return model::BoundedContextKey(scope.Domain(), scope.BoundedContext());
  }
};

}  // namespace

std::unique_ptr<Rule> newBoundedContextWithoutConsistencyUnitRule() {
  return std::make_unique<boundedContextWithoutConsistencyUnitRule>();
}

}  // namespace rules
