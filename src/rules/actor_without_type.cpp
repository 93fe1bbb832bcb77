#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class actorWithoutTypeRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/modeling/actor-without-type",
        .Severity = diag::SeverityWarning,
        .Extension = kCore,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newActorWithoutTypeRule() { return std::make_unique<actorWithoutTypeRule>(); }

}  // namespace rules
