/*
 * Flags queries that lack a `result` schema by passing the QueryView::Result accessor to
 * ReportWhereAbsent, which walks the queries and reports. The rule holds no state.
 */
#include "rules/catalog.h"
#include "rules/completeness.h"

namespace rules {
namespace {

class QueryWithoutResultRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    // A function-local static is built on the first call and returned by reference, so every
    // caller shares one Meta.
    static const rules::Meta kMeta{
        .ID = "dorv/modeling/query-without-result",
        .Severity = diag::Severity::kWarning,
        .Extension = kCore,
        .Description =
            "The result is what a query promises its callers, so every query should describe the shape of its whole "
            "result as a JSON Schema under `result`. The built-in schema already requires `result`; this rule keeps "
            "the requirement independently of the schema.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    // The query's name text fills the %q in the message.
    ReportWhereAbsent(model.Queries(), &model::QueryView::Result, "query %q has no result schema", reporter);
  }
};

}  // namespace

// Gives the caller sole ownership of a new rule value.
std::unique_ptr<Rule> NewQueryWithoutResultRule() { return std::make_unique<QueryWithoutResultRule>(); }

}  // namespace rules
