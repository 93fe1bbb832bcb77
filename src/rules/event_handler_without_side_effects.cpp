#include "rules/catalog.h"
#include "rules/completeness.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class eventHandlerWithoutSideEffectsRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta meta{
        .ID = "dorv/modeling/event-handler-without-side-effects",
        .Severity = diag::Severity::Warning,
        .Extension = kCore,
        .Description =
            "An event handler changes no domain state; what it does is produce externally observable side effects, "
            "such as a call to an external system. It should list those under `sideEffects`, since a handler without "
            "side effects has no visible purpose. The built-in schema already requires at least one side effect; this"
            " rule keeps the requirement independently of the schema.",
    };
    return meta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    reportWhereEmpty(model.EventHandlers, &model::EventHandlerView::SideEffects, "event-handler %q has no side effects",
                     reporter);
  }
};

}  // namespace

std::unique_ptr<Rule> newEventHandlerWithoutSideEffectsRule() {
  return std::make_unique<eventHandlerWithoutSideEffectsRule>();
}

}  // namespace rules
