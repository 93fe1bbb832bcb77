/*
 * Warns about event handlers whose handles list is empty. Check passes all event handlers, the
 * Handles accessor and the message to the shared ReportWhereEmpty helper.
 */
#include "rules/catalog.h"
#include "rules/completeness.h"

namespace rules {
namespace {

class EventHandlerWithoutHandlesRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/modeling/event-handler-without-handles",
        .Severity = diag::Severity::kWarning,
        .Extension = kCore,
        .Description =
            "An event handler exists to react to events, so it should list under `handles` at least one event it "
            "consumes; a handler that handles nothing is never triggered. The built-in schema already requires at "
            "least one item in `handles`; this rule keeps the requirement independently of the schema.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    // Only the accessor and the message tell this rule apart from the side-effects rule, which
    // inspects the same handlers.
    ReportWhereEmpty(model.EventHandlers(), &model::EventHandlerView::Handles, "event-handler %q handles no events",
                     reporter);
  }
};

}  // namespace

// Each call creates a fresh rule object whose ownership passes to the caller.
std::unique_ptr<Rule> NewEventHandlerWithoutHandlesRule() { return std::make_unique<EventHandlerWithoutHandlesRule>(); }

}  // namespace rules
