/*
 * Flags queries that lack a `readModel` by passing the QueryView::ReadModel accessor to
 * ReportWhereAbsent, which walks the queries and reports. The rule holds no state.
 */
#include "rules/catalog.h"
#include "rules/completeness.h"

namespace rules {
namespace {

class QueryWithoutReadModelRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    // A function-local static is built on the first call and returned by reference, so every
    // caller shares one Meta.
    static const rules::Meta kMeta{
        .ID = "dorv/modeling/query-without-read-model",
        .Severity = diag::Severity::kWarning,
        .Extension = kCore,
        .Description =
            "A query answers from a read model of its bounded context and should name that read model under "
            "`readModel`, so that readers of the model can see where its answers come from and that the read model is"
            " used. The built-in schema already requires `readModel`; this rule keeps the requirement independently "
            "of the schema.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    // The query's name text fills the %q in the message.
    ReportWhereAbsent(model.Queries(), &model::QueryView::ReadModel, "query %q has no readModel reference", reporter);
  }
};

}  // namespace

// Gives the caller sole ownership of a new rule value.
std::unique_ptr<Rule> NewQueryWithoutReadModelRule() { return std::make_unique<QueryWithoutReadModelRule>(); }

}  // namespace rules
