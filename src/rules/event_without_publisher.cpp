#include "rules/catalog.h"
#include "rules/helpers.h"
#include "rules/relationships.h"

namespace rules {
namespace {

class eventWithoutPublisherRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/modeling/event-without-publisher",
        .Severity = diag::SeverityWarning,
        .Extension = kCore,
        .Description =
            "Every event records the outcome of a decision, and decisions are requested by commands. An event that "
            "no command publishes appears from nowhere: the command that causes it is missing, or its `publishes` "
            "list does not name the event. The rule warns about every event that no command lists under "
            "`publishes` while being allowed to publish it: the command must lie in the event's domain and "
            "bounded context and, when it is bound to an aggregate, in the event's aggregate. A command of a "
            "dynamic consistency boundary may publish any event of its bounded context.",
    };
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    reportUnreferenced(
        model.Events, [&](const model::EventView& event) { return !model.PublishersOf(event).empty(); },
        "event %q is not published by any command", reporter);
  }
};

}  // namespace

std::unique_ptr<Rule> newEventWithoutPublisherRule() { return std::make_unique<eventWithoutPublisherRule>(); }

}  // namespace rules
