#include "rules/catalog.h"
#include "rules/completeness.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class aggregateWithoutIdentifiedByRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta meta{
        .ID = "dorv/modeling/aggregate-without-identified-by",
        .Severity = diag::Severity::Warning,
        .Extension = kCore,
        .Description =
            "Every aggregate instance needs an identity by which commands are routed to it and its events are stored,"
            " so an aggregate should say under `identifiedBy` where that identifier comes from: a field of its state,"
            " a fixed value or a named generator. The built-in schema already requires `identifiedBy`; this rule "
            "keeps the requirement independently of the schema and reports an aggregate that leaves the key out.",
    };
    return meta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    reportWhereAbsent(model.Aggregates, &model::AggregateView::IdentifiedBy, "aggregate %q has no identifiedBy",
                      reporter);
  }
};

}  // namespace

std::unique_ptr<Rule> newAggregateWithoutIdentifiedByRule() {
  return std::make_unique<aggregateWithoutIdentifiedByRule>();
}

}  // namespace rules
