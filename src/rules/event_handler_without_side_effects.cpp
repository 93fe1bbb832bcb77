/*
 * Warns about event handlers that list no side effects. Check passes all event handlers, the
 * SideEffects accessor and the message to the shared ReportWhereEmpty helper, so a handler lacking
 * both handles and side effects gets one finding from each rule.
 */
#include "rules/catalog.h"
#include "rules/completeness.h"

namespace rules {
namespace {

class EventHandlerWithoutSideEffectsRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/modeling/event-handler-without-side-effects",
        .Severity = diag::Severity::kWarning,
        .Extension = kCore,
        .Description =
            "An event handler changes no domain state; what it does is produce externally observable side effects, "
            "such as a call to an external system. It should list those under `sideEffects`, since a handler without "
            "side effects has no visible purpose. The built-in schema already requires at least one side effect; this"
            " rule keeps the requirement independently of the schema.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    // The accessor picks the list tested for emptiness; the handles rule inspects the same
    // handlers through Handles.
    ReportWhereEmpty(model.EventHandlers(), &model::EventHandlerView::SideEffects,
                     "event-handler %q has no side effects", reporter);
  }
};

}  // namespace

// Each call creates a fresh rule object whose ownership passes to the caller.
std::unique_ptr<Rule> NewEventHandlerWithoutSideEffectsRule() {
  return std::make_unique<EventHandlerWithoutSideEffectsRule>();
}

}  // namespace rules
