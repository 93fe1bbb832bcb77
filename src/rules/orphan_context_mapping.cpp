#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class orphanContextMappingRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/modeling/orphan-context-mapping",
        .Severity = diag::SeverityWarning,
        .Extension = kCore,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newOrphanContextMappingRule() { return std::make_unique<orphanContextMappingRule>(); }

}  // namespace rules
