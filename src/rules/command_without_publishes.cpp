#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class commandWithoutPublishesRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/modeling/command-without-publishes",
        .Severity = diag::SeverityWarning,
        .Extension = kCore,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newCommandWithoutPublishesRule() { return std::make_unique<commandWithoutPublishesRule>(); }

}  // namespace rules
