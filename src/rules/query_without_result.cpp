#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class queryWithoutResultRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/modeling/query-without-result",
        .Severity = diag::SeverityWarning,
        .Extension = kCore,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newQueryWithoutResultRule() { return std::make_unique<queryWithoutResultRule>(); }

}  // namespace rules
