/*
 * Flags read models without a `schema` by passing the ReadModelView::Schema accessor to
 * ReportWhereAbsent, which walks the read models and reports. The rule holds no state.
 */
#include "rules/catalog.h"
#include "rules/completeness.h"

namespace rules {
namespace {

class ReadModelWithoutSchemaRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    // A function-local static is built on the first call and returned by reference, so every
    // caller shares one Meta.
    static const rules::Meta kMeta{
        .ID = "dorv/modeling/read-model-without-schema",
        .Severity = diag::Severity::kWarning,
        .Extension = kCore,
        .Description =
            "A read model is a materialised view that queries read from, so its shape should be written down under "
            "`schema`, in the paradigm the read model names. The built-in schema already requires `schema`; this rule"
            " keeps the requirement independently of the schema.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    // The read model's name text fills the %q in the message.
    ReportWhereAbsent(model.ReadModels(), &model::ReadModelView::Schema, "read-model %q has no schema", reporter);
  }
};

}  // namespace

// Gives the caller sole ownership of a new rule value.
std::unique_ptr<Rule> NewReadModelWithoutSchemaRule() { return std::make_unique<ReadModelWithoutSchemaRule>(); }

}  // namespace rules
