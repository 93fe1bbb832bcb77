#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class eventHandlerWithoutHandlesRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/modeling/event-handler-without-handles",
        .Severity = diag::SeverityWarning,
        .Extension = kCore,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newEventHandlerWithoutHandlesRule() { return std::make_unique<eventHandlerWithoutHandlesRule>(); }

}  // namespace rules
