/*
 * Defines a warning rule about events that no command publishes. Check passes the model's events
 * to the shared ReportUnreferenced helper with a predicate. Which commands may count as publishers
 * (same domain, same bounded context, same aggregate, or a dynamic consistency boundary) is
 * decided inside model.HasPublisher, not here.
 */
#include "rules/catalog.h"
#include "rules/relationships.h"

namespace rules {
namespace {

class EventWithoutPublisherRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/modeling/event-without-publisher",
        .Severity = diag::Severity::kWarning,
        .Extension = kCore,
        .Description =
            "Every event records the outcome of a decision, and decisions are requested by commands. An event that "
            "no command publishes appears from nowhere: the command that causes it is missing, or its `publishes` "
            "list does not name the event. The rule warns about every event that no command lists under "
            "`publishes` while being allowed to publish it: the command must lie in the event's domain and "
            "bounded context and, when it is bound to an aggregate, in the event's aggregate. A command of a "
            "dynamic consistency boundary may publish any event of its bounded context.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    // The lambda captures the model by reference, so it is valid only for the length of this call.
    // It returns true when model.HasPublisher finds a publishing command for the event.
    ReportUnreferenced(
        model.Events(), [&](const model::EventView& event) { return model.HasPublisher(event); },
        "event %q is not published by any command", reporter);
  }
};

}  // namespace

std::unique_ptr<Rule> NewEventWithoutPublisherRule() { return std::make_unique<EventWithoutPublisherRule>(); }

}  // namespace rules
