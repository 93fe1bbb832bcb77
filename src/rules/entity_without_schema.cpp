#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class entityWithoutSchemaRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/modeling/entity-without-schema",
        .Severity = diag::SeverityWarning,
        .Extension = kCore,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newEntityWithoutSchemaRule() { return std::make_unique<entityWithoutSchemaRule>(); }

}  // namespace rules
