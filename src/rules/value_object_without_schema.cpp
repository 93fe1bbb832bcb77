#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class valueObjectWithoutSchemaRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/modeling/value-object-without-schema",
        .Severity = diag::SeverityWarning,
        .Extension = kCore,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newValueObjectWithoutSchemaRule() { return std::make_unique<valueObjectWithoutSchemaRule>(); }

}  // namespace rules
