#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class consumerAtLeastOnceWithoutIdempotencyRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/modeling/consumer-at-least-once-without-idempotency",
        .Severity = diag::SeverityWarning,
        .Extension = kCore,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newConsumerAtLeastOnceWithoutIdempotencyRule() { return std::make_unique<consumerAtLeastOnceWithoutIdempotencyRule>(); }

}  // namespace rules
