/*
 * Defines a warning rule about events that have no `data` node. Check hands the model's events,
 * the Data accessor and a message pattern to the shared ReportWhereAbsent helper, so this file
 * holds only the rule's metadata and its factory.
 */
#include "rules/catalog.h"
#include "rules/completeness.h"

namespace rules {
namespace {

class EventWithoutDataRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    // This is a function-local static, built once on the first call, so every call returns a
    // reference to the same metadata object.
    static const rules::Meta kMeta{
        .ID = "dorv/modeling/event-without-data",
        .Severity = diag::Severity::kWarning,
        .Extension = kCore,
        .Description =
            "Events are stored for good and read by every consumer, so the shape of their immutable payload should be"
            " written down as a JSON Schema under `data`, an empty object for an event that carries nothing. The "
            "built-in schema already requires `data`; this rule keeps the requirement independently of the schema.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    ReportWhereAbsent(model.Events(), &model::EventView::Data, "event %q has no data schema", reporter);
  }
};

}  // namespace

std::unique_ptr<Rule> NewEventWithoutDataRule() { return std::make_unique<EventWithoutDataRule>(); }

}  // namespace rules
