#include "rules/catalog.h"
#include "rules/helpers.h"
#include "rules/relationships.h"

namespace rules {
namespace {

class aggregateWithoutCommandsRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta meta{
        .ID = "dorv/modeling/aggregate-without-commands",
        .Severity = diag::Severity::Warning,
        .Extension = kCore,
        .Description =
            "Commands are the only way into an aggregate: they carry the requests it decides on, and its events "
            "are their outcomes. An aggregate that no command belongs to can never be asked to do anything, which "
            "usually means its commands are missing from the model or were bound to another consistency unit by "
            "mistake. The rule warns about every aggregate for which no command names it as `aggregate` in its "
            "scope within the same domain and bounded context. A command bound to a dynamic consistency boundary "
            "never counts, even when that boundary bears the aggregate's name.",
    };
    return meta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    aggregateSet owners = aggregatesWithMembers(model.Commands);
    reportUnreferenced(
        model.Aggregates, [&](const model::AggregateView& aggregate) { return hasMembers(owners, aggregate); },
        "aggregate %q has no commands", reporter);
  }
};

}  // namespace

std::unique_ptr<Rule> newAggregateWithoutCommandsRule() { return std::make_unique<aggregateWithoutCommandsRule>(); }

}  // namespace rules
