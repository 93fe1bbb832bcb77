/*
 * Warns about aggregates that no event is bound to. All events are gathered first into a set of
 * owning aggregates. Each aggregate is then looked up in that set by a predicate handed to the
 * shared unreferenced-report helper. The two phases share only the owners set.
 */
#include "rules/catalog.h"
#include "rules/relationships.h"

namespace rules {
namespace {

class AggregateWithoutEventsRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/modeling/aggregate-without-events",
        .Severity = diag::Severity::kWarning,
        .Extension = kCore,
        .Description =
            "An event-sourced aggregate is the sum of its events: its state is rebuilt from them and every decision "
            "it takes is recorded as one. An aggregate that no event belongs to records nothing, so either its "
            "events are still to be modelled or it is not an aggregate at all (perhaps an entity or a value "
            "object). The rule warns about every aggregate for which no event names it as `aggregate` in its scope "
            "within the same domain and bounded context. Free-standing events of the bounded context, which carry "
            "no aggregate in their scope, never count, whatever their name.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    // This is the same two-phase shape as the command rule, fed with events instead. The predicate
    // is true for an aggregate exactly when owners records some event bound to it.
    AggregateSet owners = AggregatesWithMembers(model.Events());
    ReportUnreferenced(
        model.Aggregates(), [&](const model::AggregateView& aggregate) { return HasMembers(owners, aggregate); },
        "aggregate %q has no events", reporter);
  }
};

}  // namespace

// Returns a new rule object on every call.
std::unique_ptr<Rule> NewAggregateWithoutEventsRule() { return std::make_unique<AggregateWithoutEventsRule>(); }

}  // namespace rules
