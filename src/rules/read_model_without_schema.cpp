#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class readModelWithoutSchemaRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/modeling/read-model-without-schema",
        .Severity = diag::SeverityWarning,
        .Extension = kCore,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newReadModelWithoutSchemaRule() { return std::make_unique<readModelWithoutSchemaRule>(); }

}  // namespace rules
