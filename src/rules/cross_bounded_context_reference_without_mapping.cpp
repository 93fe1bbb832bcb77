#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class crossBoundedContextReferenceWithoutMappingRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/modeling/cross-bounded-context-reference-without-mapping",
        .Severity = diag::SeverityWarning,
        .Extension = kCore,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newCrossBoundedContextReferenceWithoutMappingRule() { return std::make_unique<crossBoundedContextReferenceWithoutMappingRule>(); }

}  // namespace rules
