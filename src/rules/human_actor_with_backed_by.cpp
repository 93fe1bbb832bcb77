#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class humanActorWithBackedByRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/modeling/human-actor-with-backed-by",
        .Severity = diag::SeverityWarning,
        .Extension = kCore,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newHumanActorWithBackedByRule() { return std::make_unique<humanActorWithBackedByRule>(); }

}  // namespace rules
