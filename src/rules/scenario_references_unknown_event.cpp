/*
 * Reports every event that a scenario names in its `given` entries, and for features about a
 * consistency unit also in its `then.events` entries, when the model has no such event. Check
 * walks the scenarios through ForEachScenario, skips features whose variant is empty, and passes
 * each entry to CheckEntry. CheckEntry takes the bounded context and aggregate either from the
 * entry itself or from the feature frame, then asks the model for an exact match. A miss is
 * reported at the entry's event node.
 */
#include <string_view>

#include "msg/format.h"
#include "rules/catalog.h"
#include "rules/features.h"
#include "rules/finding.h"
#include "rules/helpers.h"

namespace rules {
namespace {

// Checks one event entry of a scenario. An entry with `boundedContext` is a full
// reference; a bare one is resolved through the feature's scope, and only the
// two unit variants have bare entries.
void CheckEntry(const model::Model& model, const FeatureFrame& frame, const model::ScenarioView& scenario,
                const model::EventReferenceView& entry, std::string_view label, diag::Reporter& reporter) {
  std::string_view event = model::TextOf(entry.Event());
  // An entry whose event text is empty is not looked up, so it never yields a finding from this
  // rule.
  if (event.empty()) return;
  std::string_view boundedContext;
  std::string_view aggregate;
  // A full reference takes its own aggregate even when that text is empty, so a full reference
  // without `aggregate` is looked up as a free-standing event.
  if (entry.BoundedContext().Exists()) {
    boundedContext = model::TextOf(entry.BoundedContext());
    aggregate = model::TextOf(entry.Aggregate());
  } else if (frame.Variant == kAggregateVariant) {
    boundedContext = frame.BoundedContext;
    // For example, in an aggregate feature on aggregate Order in bounded context Sales, a bare
    // entry OrderPlaced is looked up as Sales, Order, OrderPlaced in the frame's domain.
    aggregate = frame.Unit;
  } else if (frame.Variant == kDynamicConsistencyBoundaryVariant) {
    boundedContext = frame.BoundedContext;  // free-standing events of the boundary's bounded context
  } else {
    // Bare entries under any other variant, such as a process manager, are passed over unchecked.
    return;
  }
  // The domain always comes from the frame, so even a full reference is resolved inside the
  // feature's own domain.
  if (model.LookupEvent(frame.Domain, boundedContext, aggregate, event)) return;
  reporter.Report(
      Finding(msg::Sprintf("feature %q scenario %q %s references event %q which is not declared in the model",
                           frame.Name, model::NameText(scenario), label, event),
              entry.Event().Location()));
}

class ScenarioReferencesUnknownEventRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    // A function-local static is built once, on the first call, and the returned reference stays
    // valid for the rest of the program.
    static const rules::Meta kMeta{
        .ID = "dorv/gwt/scenario-references-unknown-event",
        .Severity = diag::Severity::kError,
        .Extension = kGivenWhenThen,
        .Description =
            "The events of a scenario's `given`, and the events its `then` expects, must be events the model "
            "declares; a scenario built on an event that does not exist describes a history that cannot happen. An "
            "aggregate feature names its events bare, and they are the events of the feature's aggregate; a "
            "dynamic-consistency-boundary feature names its expected events bare, and they are free-standing events of "
            "the "
            "boundary's bounded context. Entries that carry a `boundedContext` are full references within the "
            "feature's domain, with `aggregate` for an aggregate's event. The lookup is exact: an aggregate's event "
            "is found only together with that aggregate, and a free-standing event only without one.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    ForEachScenario(model, [&](const FeatureFrame& frame, const model::ScenarioView& scenario) {
      // A feature whose variant could not be determined gives no scope for bare entries, so none
      // of its scenarios is checked.
      if (frame.Variant.empty()) return;
      for (const model::EventReferenceView& entry : model::GivenEventsOf(scenario))
        CheckEntry(model, frame, scenario, entry, "given", reporter);
      // `given` is checked for every variant, but `then.events` only when the feature is about an
      // aggregate or a dynamic consistency boundary.
      if (!frame.AboutConsistencyUnit()) return;
      for (const model::EventReferenceView& entry : model::ThenOf(scenario).EventList())
        CheckEntry(model, frame, scenario, entry, "then.events", reporter);
    });
  }
};

}  // namespace

// Each call builds a new rule instance that the caller owns.
std::unique_ptr<Rule> NewScenarioReferencesUnknownEventRule() {
  return std::make_unique<ScenarioReferencesUnknownEventRule>();
}

}  // namespace rules
