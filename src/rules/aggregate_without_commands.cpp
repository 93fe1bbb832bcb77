/*
 * Warns about aggregates that no command is bound to. Check works in two phases. It first folds
 * all commands into one set of the aggregates they belong to. It then asks, for each aggregate,
 * whether that aggregate is in the set. Because the set is complete before any aggregate is
 * tested, the order in which commands are stored makes no difference.
 */
#include "rules/catalog.h"
#include "rules/relationships.h"

namespace rules {
namespace {

class AggregateWithoutCommandsRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/modeling/aggregate-without-commands",
        .Severity = diag::Severity::kWarning,
        .Extension = kCore,
        .Description =
            "Commands are the only way into an aggregate: they carry the requests it decides on, and its events "
            "are their outcomes. An aggregate that no command belongs to can never be asked to do anything, which "
            "usually means its commands are missing from the model or were bound to another consistency unit by "
            "mistake. The rule warns about every aggregate for which no command names it as `aggregate` in its "
            "scope within the same domain and bounded context. A command bound to a dynamic consistency boundary "
            "never counts, even when that boundary bears the aggregate's name.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    // owners is built before ReportUnreferenced runs, and the lambda captures it by reference, so
    // it must outlive that call. Building it once avoids rescanning every command for each
    // aggregate.
    AggregateSet owners = AggregatesWithMembers(model.Commands());
    ReportUnreferenced(
        model.Aggregates(), [&](const model::AggregateView& aggregate) { return HasMembers(owners, aggregate); },
        "aggregate %q has no commands", reporter);
  }
};

}  // namespace

// Returns a new rule object on every call.
std::unique_ptr<Rule> NewAggregateWithoutCommandsRule() { return std::make_unique<AggregateWithoutCommandsRule>(); }

}  // namespace rules
