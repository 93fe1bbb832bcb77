/*
 * Reports aggregates whose `state`-sourced identifier names a field that the state schema does not
 * declare. The walk over aggregates and the property lookup live in the shared helper from
 * field_references.h. This rule only supplies four things: the aggregate collection, the source
 * word, the accessor for the schema to search and the message pattern. The rule keeps no state
 * between calls, so Check needs no preparation before running on a model.
 */
#include "rules/catalog.h"
#include "rules/field_references.h"

namespace rules {
namespace {

class AggregateIdentifiedByFieldRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    // Built once on first use and shared by every later call.
    static const rules::Meta kMeta{
        .ID = "dorv/structure/aggregate-identified-by-field",
        .Severity = diag::Severity::kError,
        .Extension = kCore,
        .Description =
            "An aggregate whose `identifiedBy` has the source `state` is identified by one field of its state, "
            "named in `field`. That field must be declared directly under `properties` of the aggregate's `state` "
            "schema; otherwise the identifier points at nothing and no instance can be told apart from another. "
            "Only the direct properties count: a field defined only in a nested object, through `$ref` or through "
            "`allOf` is not found, and a `state` without `properties` declares no field at all. Identifiers with "
            "the sources `static` or `generated` name no field and are not checked. The finding points at the "
            "`field` value. Reference resolution reports the same situation, so in a normal lint run this rule "
            "never gets to speak; it keeps the check for every caller that runs the rules on a model.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    // "state" picks which `identifiedBy` source is checked, and &model::AggregateView::State tells
    // the helper which schema's properties to search. The pattern takes two strings: the
    // aggregate's name and the field text.
    ReportUndeclaredIdentifierFields(model.Aggregates(), "state", &model::AggregateView::State,
                                     "aggregate %q identifiedBy.field %q is not declared in state.properties",
                                     reporter);
  }
};

}  // namespace

// Each call yields a fresh instance of the anonymous-namespace class.
std::unique_ptr<Rule> NewAggregateIdentifiedByFieldRule() { return std::make_unique<AggregateIdentifiedByFieldRule>(); }

}  // namespace rules
