// Event and command references: the bare names of `publishes`, and the reference
// records (boundedContext, aggregate or dynamicConsistencyBoundary, event or
// command) whose domain is always the referring document's own.

#include "resolver/checks.h"

namespace resolver {

namespace {

// Shown in place of a parent that does not exist.
constexpr std::string_view kBCScopedEvent = "(BC-scoped, no aggregate)";
constexpr std::string_view kFreeStandingExpected = "(free-standing, none)";
constexpr std::string_view kDCBBoundCommand = "(DCB-bound, no aggregate)";
constexpr std::string_view kAggregateBoundCommand = "(aggregate-bound, no DCB)";

std::string_view OrPlaceholder(std::string_view parent, std::string_view placeholder) {
  return parent.empty() ? placeholder : parent;
}

}  // namespace

void Checks::CheckCommandPublishes(const model::CommandView& command) {
  model::ScopeView scope = command.ScopeParts();
  std::string_view domain = scope.Domain();
  std::string_view context = scope.BoundedContext();
  std::string_view aggregate = scope.Aggregate();
  if (context.empty()) return;
  for (const ast::Node& item : command.Publishes().Seq()) {
    std::optional<std::string_view> event = item.Text();
    if (!event) continue;
    // The events the command may publish: its aggregate's (one key), or, without
    // aggregate, any of its bounded context's; the same keyed lookups as
    // PublishedEvent, without walking the bounded context.
    if (!aggregate.empty()) {
      std::optional<model::EventView> own = lookups_.Find<model::EventView>(domain, context, aggregate, *event);
      if (own && model::CommandMayPublish(command, *own)) continue;
      if (auto found = lookups_.FindEventInBC(domain, context, *event)) {
        Mismatch(item, "event", *event, "aggregate", OrPlaceholder(found->Parent, kBCScopedEvent), aggregate,
                 found->View);
        continue;
      }
    } else if (lookups_.FindEventInBC(domain, context, *event)) {
      continue;
    }
    Explain(item, "event", *event, "bounded-context", context, lookups_.FindEventAnyBC(domain, *event),
            lookups_.Names<model::EventView>());
  }
}

void Checks::CheckEventReference(const model::EventReferenceView& reference, std::string_view domain) {
  ast::Node node = reference.Event();
  std::optional<std::string_view> event = node.Text();
  if (!event) return;
  std::string_view context = model::TextOf(reference.BoundedContext());
  if (context.empty()) return;
  if (reference.Aggregate().Exists()) {
    std::string_view aggregate = model::TextOf(reference.Aggregate());
    if (lookups_.Find<model::EventView>(domain, context, aggregate, *event)) return;
    if (auto found = lookups_.FindEventInBC(domain, context, *event)) {
      Mismatch(node, "event", *event, "aggregate", OrPlaceholder(found->Parent, kBCScopedEvent), aggregate,
               found->View);
      return;
    }
  } else {
    if (lookups_.Find<model::EventView>(domain, context, "", *event)) return;
    if (auto found = lookups_.FindEventInBC(domain, context, *event)) {
      Mismatch(node, "event", *event, "aggregate", found->Parent, kFreeStandingExpected, found->View);
      return;
    }
  }
  Explain(node, "event", *event, "bounded-context", context, lookups_.FindEventAnyBC(domain, *event),
          lookups_.Names<model::EventView>());
}

void Checks::CheckCommandReference(const model::CommandReferenceView& reference, std::string_view domain) {
  ast::Node node = reference.Command();
  std::optional<std::string_view> command = node.Text();
  if (!command) return;
  std::string_view context = model::TextOf(reference.BoundedContext());
  if (context.empty()) return;
  // Commands are keyed by their unit whichever kind it is, so both forms look up
  // the same key.
  if (reference.Aggregate().Exists()) {
    std::string_view aggregate = model::TextOf(reference.Aggregate());
    if (lookups_.Find<model::CommandView>(domain, context, aggregate, *command)) return;
    if (auto found = lookups_.FindCommandInBC(domain, context, *command)) {
      Mismatch(node, "command", *command, "aggregate", OrPlaceholder(found->Aggregate, kDCBBoundCommand), aggregate,
               found->View);
      return;
    }
  } else if (reference.DynamicConsistencyBoundary().Exists()) {
    std::string_view unit = model::TextOf(reference.DynamicConsistencyBoundary());
    if (lookups_.Find<model::CommandView>(domain, context, unit, *command)) return;
    if (auto found = lookups_.FindCommandInBC(domain, context, *command)) {
      Mismatch(node, "command", *command, "dynamic-consistency-boundary",
               OrPlaceholder(found->DynamicConsistencyBoundary, kAggregateBoundCommand), unit, found->View);
      return;
    }
  } else {
    return;
  }
  Explain(node, "command", *command, "bounded-context", context, lookups_.FindCommandAnyBC(domain, *command),
          lookups_.Names<model::CommandView>());
}

}  // namespace resolver
