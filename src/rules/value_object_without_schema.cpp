#include "rules/catalog.h"
#include "rules/completeness.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class valueObjectWithoutSchemaRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta meta{
        .ID = "dorv/modeling/value-object-without-schema",
        .Severity = diag::Severity::Warning,
        .Extension = kCore,
        .Description =
            "A value object is defined entirely by its values, so its shape should be described as a JSON Schema "
            "under `schema`; rules the schema cannot express belong in its invariants. The built-in schema already "
            "requires `schema`; this rule keeps the requirement independently of the schema.",
    };
    return meta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    reportWhereAbsent(model.ValueObjects, &model::ValueObjectView::Schema, "value-object %q has no schema", reporter);
  }
};

}  // namespace

std::unique_ptr<Rule> newValueObjectWithoutSchemaRule() { return std::make_unique<valueObjectWithoutSchemaRule>(); }

}  // namespace rules
