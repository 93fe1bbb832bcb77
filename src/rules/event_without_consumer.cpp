/*
 * Warns about events that nothing in the model consumes. Check first fills one set with every
 * event referenced by event handlers, policies, process managers, read models and dynamic
 * consistency boundaries. It then lets ReportUnreferenced look up each event's own scope and name
 * in that set. AddAll and Add turn each reference into the same four-part key the lookup builds,
 * so the two sides must stay in step.
 */
#include <string_view>
#include <tuple>

#include <absl/container/flat_hash_set.h>

#include "rules/catalog.h"
#include "rules/relationships.h"

namespace rules {
namespace {

class EventWithoutConsumerRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/modeling/event-without-consumer",
        .Severity = diag::Severity::kWarning,
        .Extension = kCore,
        .Description =
            "An event is worth recording when something reacts to it or reads it. The rule warns about every event "
            "that nothing in the model consumes: no event handler or policy `handles` it, no process manager starts "
            "on it or reacts to it, no read model projects it and no dynamic consistency boundary consults it. A "
            "reference is read relative to the consumer's own domain and must match the event exactly: one that "
            "names an aggregate consumes only that aggregate's event, one without an aggregate only a free-standing "
            "event of the bounded context. A command's `publishes`, the commands a policy or process manager emits "
            "and the scenarios of features do not consume events. The finding may mean a missing consumer, a "
            "reference with the wrong bounded context or aggregate, or an event kept only as history.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    // Duplicate references collapse into one key, so many consumers of one event cost one entry.
    ConsumedEvents consumed;
    // Policies are gathered exactly like event handlers, through their handles list.
    for (const auto& [key, handler] : model.EventHandlers()) AddAll(consumed, handler.ScopeParts(), handler.Handles());
    for (const auto& [key, policy] : model.Policies()) AddAll(consumed, policy.ScopeParts(), policy.Handles());
    for (const auto& [key, manager] : model.ProcessManagers()) {
      // A process manager's events come as a ready list of references from ConsumedEvents, not as
      // a node, so each is added one by one.
      for (const model::EventReferenceView& reference : manager.ConsumedEvents())
        Add(consumed, manager.ScopeParts(), reference);
    }
    for (const auto& [key, readModel] : model.ReadModels())
      AddAll(consumed, readModel.ScopeParts(), readModel.Projections());
    // Consulting an event counts as consuming it.
    for (const auto& [key, boundary] : model.DynamicConsistencyBoundaries())
      AddAll(consumed, boundary.ScopeParts(), boundary.Consults());

    ReportUnreferenced(
        model.Events(),
        [&](const model::EventView& event) {
          model::ScopeView scope = event.ScopeParts();
          // Built from the event's own scope, mirroring Add: an event in domain shop, context
          // billing, with no aggregate, named paid, is found only if some consumer in domain shop
          // referenced billing and paid without an aggregate.
          return consumed.contains({scope.Domain(), scope.BoundedContext(), scope.Aggregate(), model::NameText(event)});
        },
        "event %q has no consumer", reporter);
  }

 private:
  // Events as references name them: domain, bounded context, aggregate (empty
  // for a free-standing event) and name, compared part by part. The texts point
  // into the model, so gathering a reference copies nothing.
  using ConsumedEvents =
      absl::flat_hash_set<std::tuple<std::string_view, std::string_view, std::string_view, std::string_view>>;

  // Every event reference under the node is added with the same consumer scope.
  static void AddAll(ConsumedEvents& consumed, const model::ScopeView& consumerScope, const ast::Node& references) {
    for (const auto& reference : model::ViewsOf<model::EventReferenceView>(references))
      Add(consumed, consumerScope, reference);
  }

  // One event reference, in the consumer's own domain; one without a bounded
  // context or an event names nothing.
  static void Add(ConsumedEvents& consumed, const model::ScopeView& consumerScope,
                  const model::EventReferenceView& reference) {
    std::string_view boundedContext = model::TextOf(reference.BoundedContext());
    std::string_view event = model::TextOf(reference.Event());
    if (boundedContext.empty() || event.empty()) return;
    // The domain comes from the consumer, since a reference names no domain; the aggregate text is
    // kept even when empty, so a reference without one matches only a free-standing event.
    consumed.insert({consumerScope.Domain(), boundedContext, model::TextOf(reference.Aggregate()), event});
  }
};

}  // namespace

// Each call creates a fresh rule object whose ownership passes to the caller.
std::unique_ptr<Rule> NewEventWithoutConsumerRule() { return std::make_unique<EventWithoutConsumerRule>(); }

}  // namespace rules
