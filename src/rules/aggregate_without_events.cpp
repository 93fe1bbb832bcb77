#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class aggregateWithoutEventsRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/modeling/aggregate-without-events",
        .Severity = diag::SeverityWarning,
        .Extension = kCore,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newAggregateWithoutEventsRule() { return std::make_unique<aggregateWithoutEventsRule>(); }

}  // namespace rules
