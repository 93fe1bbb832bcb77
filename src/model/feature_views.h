#pragma once
// Typed views of the nested shapes of a feature's scenarios: the trigger under
// `when`, the outcome under `then` and a rejection. The events of `given` and of
// `then.events` are event references (bare ones have only `event`), and the
// commands a process manager emits are command references. Like the document
// views, each is a thin wrapper over a Node with one accessor per key; a part
// that is absent or of another shape reads as absent.

#include <array>
#include <string_view>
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
  ast::Node Command() const { return Under(kCommand); }
  ast::Node Actor() const { return Under(kActor); }
  ast::Node Event() const { return Under(kEvent); }
  ast::Node Timer() const { return Under(kTimer); }
  ast::Node Query() const { return Under(kQuery); }

  static constexpr std::string_view kCommand = "command";
  static constexpr std::string_view kActor = "actor";
  static constexpr std::string_view kEvent = "event";
  static constexpr std::string_view kTimer = "timer";
  static constexpr std::string_view kQuery = "query";
  // The keys that name the trigger, in the order a trigger is looked for.
  static constexpr std::array<std::string_view, 4> kTriggerKeys{kCommand, kEvent, kTimer, kQuery};
};

// A `then.rejection`: the invariant that refuses the command.
class RejectionView : public NestedView {
 public:
  using NestedView::NestedView;
  ast::Node Invariant() const { return Under("invariant"); }
};

// A scenario's `then`: the expected events or the rejection of a consistency
// unit, or what a process manager emits and which timers it sets and cancels.
class ThenView : public NestedView {
 public:
  using NestedView::NestedView;
  ast::Node Events() const { return Under(kEvents); }
  RejectionView Rejection() const { return RejectionView(Under(kRejection)); }
  ast::Node Emits() const { return Under(kEmits); }
  ast::Node SetTimers() const { return Under(kSetTimers); }
  ast::Node CancelTimers() const { return Under(kCancelTimers); }
  ast::Node State() const { return Under(kState); }
  ast::Node Ended() const { return Under(kEnded); }
  ast::Node Result() const { return Under(kResult); }
  ast::Node ReadModel() const { return Under(kReadModel); }

  std::vector<EventReferenceView> EventList() const { return ViewsOf<EventReferenceView>(Events()); }
  std::vector<CommandReferenceView> EmitList() const { return ViewsOf<CommandReferenceView>(Emits()); }

  static constexpr std::string_view kEvents = "events";
  static constexpr std::string_view kRejection = "rejection";
  static constexpr std::string_view kEmits = "emits";
  static constexpr std::string_view kSetTimers = "setTimers";
  static constexpr std::string_view kCancelTimers = "cancelTimers";
  static constexpr std::string_view kState = "state";
  static constexpr std::string_view kEnded = "ended";
  static constexpr std::string_view kResult = "result";
  static constexpr std::string_view kReadModel = "readModel";
};

// The steps of a scenario, each read through its view.
inline std::vector<EventReferenceView> GivenEventsOf(const ScenarioView& scenario) {
  return ViewsOf<EventReferenceView>(scenario.Given());
}
inline WhenView WhenOf(const ScenarioView& scenario) { return WhenView(scenario.When()); }
inline ThenView ThenOf(const ScenarioView& scenario) { return ThenView(scenario.Then()); }

}  // namespace model
