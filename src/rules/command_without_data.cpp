#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class commandWithoutDataRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/modeling/command-without-data",
        .Severity = diag::SeverityWarning,
        .Extension = kCore,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newCommandWithoutDataRule() { return std::make_unique<commandWithoutDataRule>(); }

}  // namespace rules
