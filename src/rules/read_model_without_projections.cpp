#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class readModelWithoutProjectionsRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/modeling/read-model-without-projections",
        .Severity = diag::SeverityWarning,
        .Extension = kCore,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newReadModelWithoutProjectionsRule() { return std::make_unique<readModelWithoutProjectionsRule>(); }

}  // namespace rules
