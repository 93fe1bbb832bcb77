#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class externalSystemWithoutDirectionRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/modeling/external-system-without-direction",
        .Severity = diag::SeverityWarning,
        .Extension = kCore,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newExternalSystemWithoutDirectionRule() { return std::make_unique<externalSystemWithoutDirectionRule>(); }

}  // namespace rules
