#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class processManagerWithoutEndsWhenRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/modeling/process-manager-without-ends-when",
        .Severity = diag::SeverityWarning,
        .Extension = kCore,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newProcessManagerWithoutEndsWhenRule() { return std::make_unique<processManagerWithoutEndsWhenRule>(); }

}  // namespace rules
