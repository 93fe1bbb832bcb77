#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class entityWithoutIdentifiedByRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/modeling/entity-without-identified-by",
        .Severity = diag::SeverityWarning,
        .Extension = kCore,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newEntityWithoutIdentifiedByRule() { return std::make_unique<entityWithoutIdentifiedByRule>(); }

}  // namespace rules
