#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class processManagerTimerAtFieldRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/structure/process-manager-timer-at-field",
        .Severity = diag::SeverityError,
        .Extension = kCore,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newProcessManagerTimerAtFieldRule() { return std::make_unique<processManagerTimerAtFieldRule>(); }

}  // namespace rules
