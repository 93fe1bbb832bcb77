/*
 * Warns about each aggregate document with no `identifiedBy` key. Aggregates are visited in name
 * order, and each finding is placed at the aggregate's name.
 */
#include "rules/catalog.h"
#include "rules/completeness.h"

namespace rules {
namespace {

class AggregateWithoutIdentifiedByRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    // Static, so the same Meta object backs every call.
    static const rules::Meta kMeta{
        .ID = "dorv/modeling/aggregate-without-identified-by",
        .Severity = diag::Severity::kWarning,
        .Extension = kCore,
        .Description =
            "Every aggregate instance needs an identity by which commands are routed to it and its events are stored,"
            " so an aggregate should say under `identifiedBy` where that identifier comes from: a field of its state,"
            " a fixed value or a named generator. The built-in schema already requires `identifiedBy`; this rule "
            "keeps the requirement independently of the schema and reports an aggregate that leaves the key out.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    // Presence is all that is tested. `identifiedBy: null`, or an identifier whose source this
    // rule never inspects, passes here.
    ReportWhereAbsent(model.Aggregates(), &model::AggregateView::IdentifiedBy, "aggregate %q has no identifiedBy",
                      reporter);
  }
};

}  // namespace

// The factory is the only way to reach the class from outside its anonymous namespace.
std::unique_ptr<Rule> NewAggregateWithoutIdentifiedByRule() {
  return std::make_unique<AggregateWithoutIdentifiedByRule>();
}

}  // namespace rules
