/*
 * Warns about each aggregate document with no `state` key, in name order, at the aggregate's name.
 */
#include "rules/catalog.h"
#include "rules/completeness.h"

namespace rules {
namespace {

class AggregateWithoutStateRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/modeling/aggregate-without-state",
        .Severity = diag::Severity::kWarning,
        .Extension = kCore,
        .Description =
            "An aggregate guards its invariants against the state it builds from its own events, so it should "
            "describe that state as a JSON Schema under `state`; without it neither its invariants nor an identifier "
            "taken from its state can be checked. An empty schema is enough for an aggregate that keeps no data. The "
            "built-in schema already requires `state`; this rule keeps the requirement independently of the schema.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    // `state: {}` exists and so passes. Only an aggregate whose mapping lacks the key is reported.
    ReportWhereAbsent(model.Aggregates(), &model::AggregateView::State, "aggregate %q has no state schema", reporter);
  }
};

}  // namespace

// Returns a new rule object on every call.
std::unique_ptr<Rule> NewAggregateWithoutStateRule() { return std::make_unique<AggregateWithoutStateRule>(); }

}  // namespace rules
