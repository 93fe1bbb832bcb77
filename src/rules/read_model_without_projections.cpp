/*
 * Flags read models with an empty `projections` list by passing the ReadModelView::Projections
 * accessor and a message pattern to ReportWhereEmpty, which walks the read models and reports. The
 * rule holds no state.
 */
#include "rules/catalog.h"
#include "rules/completeness.h"

namespace rules {
namespace {

class ReadModelWithoutProjectionsRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    // A function-local static is built on the first call and returned by reference, so every
    // caller shares one Meta.
    static const rules::Meta kMeta{
        .ID = "dorv/modeling/read-model-without-projections",
        .Severity = diag::Severity::kWarning,
        .Extension = kCore,
        .Description =
            "A read model is materialised from events, so it should name under `projections` at least one source "
            "event together with the rule by which that event changes the view. A read model without projections has "
            "no way of ever being filled and leaves its readers guessing where its data comes from. The built-in "
            "schema already requires at least one projection; this rule keeps the requirement independently of the "
            "schema.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    // The read model's name text fills the %q in the message.
    ReportWhereEmpty(model.ReadModels(), &model::ReadModelView::Projections, "read-model %q has no projections",
                     reporter);
  }
};

}  // namespace

// Gives the caller sole ownership of a new rule value.
std::unique_ptr<Rule> NewReadModelWithoutProjectionsRule() {
  return std::make_unique<ReadModelWithoutProjectionsRule>();
}

}  // namespace rules
