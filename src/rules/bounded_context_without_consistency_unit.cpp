/*
 * Warns about bounded contexts in which no aggregate or dynamic consistency boundary lives. Check
 * first collects one key per unit from that unit's scope. It then tests each bounded-context
 * document by building a key from its domain and its own name and looking that key up. Both sides
 * build keys with model::BoundedContextKey, so a unit and a context match only when their domain
 * and bounded-context texts are equal.
 */
#include "rules/catalog.h"
#include "rules/relationships.h"

namespace rules {
namespace {

class BoundedContextWithoutConsistencyUnitRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/modeling/bounded-context-without-consistency-unit",
        .Severity = diag::Severity::kWarning,
        .Extension = kCore,
        .Description =
            "A bounded context earns its boundary by owning decisions, and decisions are taken by consistency "
            "units: aggregates, or dynamic consistency boundaries spanned over the events a decision consults. A "
            "bounded context with neither decides nothing; it may be a placeholder whose behaviour is still to be "
            "modelled, or a boundary drawn around read models and reactions alone, whose place is probably "
            "another context. The rule warns about every bounded context that no aggregate and no dynamic "
            "consistency boundary of its domain names in its scope. Either kind of unit is enough.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    ReferenceSet unitContexts;
    // Both unit kinds feed one set, so a context with only aggregates, or only boundaries, still
    // counts. A unit whose scope names a context with no document just adds a key nobody looks up.
    for (const auto& [key, aggregate] : model.Aggregates()) unitContexts.insert(ContextOf(aggregate.ScopeParts()));
    for (const auto& [key, boundary] : model.DynamicConsistencyBoundaries())
      unitContexts.insert(ContextOf(boundary.ScopeParts()));
    ReportUnreferenced(
        model.BoundedContexts(),
        [&](const model::BoundedContextView& context) {
          // The context's key uses the document's own name text where a unit would use its scope's
          // bounded context, because this document is the context itself.
          return unitContexts.contains(
              model::BoundedContextKey(context.ScopeParts().Domain(), model::NameText(context)));
        },
        "bounded-context %q has no aggregates or dynamic-consistency-boundaries", reporter);
  }

 private:
  // domain/boundedContext of a unit's scope.
  static std::string ContextOf(const model::ScopeView& scope) {
    // Same key builder as the lookup above, so the two sides stay comparable.
    return model::BoundedContextKey(scope.Domain(), scope.BoundedContext());
  }
};

}  // namespace

std::unique_ptr<Rule> NewBoundedContextWithoutConsistencyUnitRule() {
  return std::make_unique<BoundedContextWithoutConsistencyUnitRule>();
}

}  // namespace rules
