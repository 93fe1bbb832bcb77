#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class eventWithoutPublisherRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/modeling/event-without-publisher",
        .Severity = diag::SeverityWarning,
        .Extension = kCore,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newEventWithoutPublisherRule() { return std::make_unique<eventWithoutPublisherRule>(); }

}  // namespace rules
