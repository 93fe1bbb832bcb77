#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class processManagerCorrelatedByFieldRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/structure/process-manager-correlated-by-field",
        .Severity = diag::SeverityError,
        .Extension = kCore,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newProcessManagerCorrelatedByFieldRule() { return std::make_unique<processManagerCorrelatedByFieldRule>(); }

}  // namespace rules
