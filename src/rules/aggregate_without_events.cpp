#include "rules/catalog.h"
#include "rules/helpers.h"
#include "rules/relationships.h"

namespace rules {
namespace {

class aggregateWithoutEventsRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta meta{
        .ID = "dorv/modeling/aggregate-without-events",
        .Severity = diag::Severity::Warning,
        .Extension = kCore,
        .Description =
            "An event-sourced aggregate is the sum of its events: its state is rebuilt from them and every decision "
            "it takes is recorded as one. An aggregate that no event belongs to records nothing, so either its "
            "events are still to be modelled or it is not an aggregate at all (perhaps an entity or a value "
            "object). The rule warns about every aggregate for which no event names it as `aggregate` in its scope "
            "within the same domain and bounded context. Free-standing events of the bounded context, which carry "
            "no aggregate in their scope, never count, whatever their name.",
    };
    return meta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    aggregateSet owners = aggregatesWithMembers(model.Events);
    reportUnreferenced(
        model.Aggregates, [&](const model::AggregateView& aggregate) { return hasMembers(owners, aggregate); },
        "aggregate %q has no events", reporter);
  }
};

}  // namespace

std::unique_ptr<Rule> newAggregateWithoutEventsRule() { return std::make_unique<aggregateWithoutEventsRule>(); }

}  // namespace rules
