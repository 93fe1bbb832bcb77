#pragma once
// Typed views of the nested shapes of a feature's scenarios: the trigger under
// `when`, the outcome under `then` and a rejection. The events of `given` and of
// `then.events` are event references (bare ones have only `event`), and the
// commands a process manager emits are command references. Like the document
// views, each is a thin wrapper over a Node with one accessor per key; a part
// that is absent or of another shape reads as absent.

#include <vector>

#include "ast/node.h"
#include "model/views.h"

namespace model {

// A scenario's `when`: a command sent to a consistency unit (with the actor who
// sends it), an event or a timer reaching a process manager, or a query put to a
// read model.
class WhenView : public NestedView {
 public:
  using NestedView::NestedView;
  ast::Node Command() const { return field("command"); }
  ast::Node Actor() const { return field("actor"); }
  ast::Node Timer() const { return field("timer"); }
  ast::Node Query() const { return field("query"); }
};

// A `then.rejection`: the invariant that refuses the command.
class RejectionView : public NestedView {
 public:
  using NestedView::NestedView;
  ast::Node Invariant() const { return field("invariant"); }
};

// A scenario's `then`: the expected events or the rejection of a consistency
// unit, or what a process manager emits and which timers it sets and cancels.
class ThenView : public NestedView {
 public:
  using NestedView::NestedView;
  ast::Node Events() const { return field("events"); }
  RejectionView Rejection() const { return RejectionView(field("rejection")); }
  ast::Node Emits() const { return field("emits"); }
  ast::Node SetTimers() const { return field("setTimers"); }
  ast::Node CancelTimers() const { return field("cancelTimers"); }

  std::vector<EventReferenceView> EventList() const { return ViewsOf<EventReferenceView>(Events()); }
  std::vector<CommandReferenceView> EmitList() const { return ViewsOf<CommandReferenceView>(Emits()); }
};

// The steps of a scenario, each read through its view.
inline std::vector<EventReferenceView> GivenEventsOf(const ScenarioView& scenario) {
  return ViewsOf<EventReferenceView>(scenario.Given());
}
inline WhenView WhenOf(const ScenarioView& scenario) { return WhenView(scenario.When()); }
inline ThenView ThenOf(const ScenarioView& scenario) { return ThenView(scenario.Then()); }

}  // namespace model
