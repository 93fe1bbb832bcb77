#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class queryWithoutReadModelRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/modeling/query-without-read-model",
        .Severity = diag::SeverityWarning,
        .Extension = kCore,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newQueryWithoutReadModelRule() { return std::make_unique<queryWithoutReadModelRule>(); }

}  // namespace rules
