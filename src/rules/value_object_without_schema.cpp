/*
 * Warns about value objects that have no `schema`. The walk over the value objects is delegated to
 * the shared ReportWhereAbsent helper, which is given the Schema accessor and the message format.
 */
#include "rules/catalog.h"
#include "rules/completeness.h"

namespace rules {
namespace {

class ValueObjectWithoutSchemaRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/modeling/value-object-without-schema",
        .Severity = diag::Severity::kWarning,
        .Extension = kCore,
        .Description =
            "A value object is defined entirely by its values, so its shape should be described as a JSON Schema "
            "under `schema`; rules the schema cannot express belong in its invariants. The built-in schema already "
            "requires `schema`; this rule keeps the requirement independently of the schema.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    // The Schema accessor is passed as a member-function pointer for the helper to call on each
    // value object.
    ReportWhereAbsent(model.ValueObjects(), &model::ValueObjectView::Schema, "value-object %q has no schema", reporter);
  }
};

}  // namespace

std::unique_ptr<Rule> NewValueObjectWithoutSchemaRule() { return std::make_unique<ValueObjectWithoutSchemaRule>(); }

}  // namespace rules
