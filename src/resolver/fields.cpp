// Field names that point into a JSON Schema held elsewhere: identifiers, timer
// moments and correlation fields.

#include <vector>

#include "msg/format.h"
#include "resolver/checks.h"

namespace resolver {

// Checked only when the identifier's source text is "state"; a missing or other source returns at
// once. The named field must be a key of the state schema's properties; a missing one is reported
// at the field node, with a suggestion drawn from those keys.
void Checks::CheckAggregateIdentifiedBy(const model::AggregateView& aggregate) {
  model::IdentifierView identifiedBy(aggregate.IdentifiedBy());
  if (identifiedBy.Source().Text() != "state") return;
  ast::Node node = identifiedBy.Field();
  std::optional<std::string_view> field = node.Text();
  if (!field) return;
  // Asked once: a walk over the keys costs less than indexing them.
  ast::Node properties = model::SchemaView(aggregate.State()).Properties();
  if (!properties.HasField(*field)) Unresolved(node, "state field", *field, SuggestSchemaField(properties, *field));
}

// The state schema's properties are read once and shared by every timer; a timer whose at has no
// text is passed over.
void Checks::CheckProcessManagerTimers(const model::ProcessManagerView& processManager) {
  ast::Node properties = model::SchemaView(processManager.State()).Properties();
  for (const model::TimerView& timer : model::ViewsOf<model::TimerView>(processManager.Timers())) {
    ast::Node node = timer.At();
    std::optional<std::string_view> at = node.Text();
    if (at && !Declares(properties, *at)) Unresolved(node, "state field", *at, SuggestSchemaField(properties, *at));
  }
}

// Checks the one correlation field against the data schema of each consumed event that resolves.
// Every finding sits at the correlatedBy field node and names the event, with an empty name when
// the event's name has no text.
void Checks::CheckProcessManagerCorrelation(const model::ProcessManagerView& processManager) {
  ast::Node node = model::IdentifierView(processManager.CorrelatedBy()).Field();
  std::optional<std::string_view> field = node.Text();
  if (!field) return;
  std::string_view domain = processManager.ScopeParts().Domain();
  // One finding per consumed reference: an event consumed twice is reported twice.
  for (const model::EventReferenceView& reference : processManager.ConsumedEvents()) {
    std::optional<model::EventView> event = lookups_.EventReference(domain, reference);
    if (!event) continue;  // the event-reference check reports it
    ast::Node properties = model::SchemaView(event->Data()).Properties();
    if (Declares(properties, *field)) continue;
    Report(
        node,
        msg::Sprintf("correlation field %q not found in data of event %q", *field, event->Name().Text().value_or("")),
        SuggestSchemaField(properties, *field));
  }
}

// Every command-payload identifier field must appear in the data of each command targeting this
// boundary. For example, two such fields and three commands make six checks, and a field missing
// from two commands gives two reports at that field's node. With no targeting commands the span is
// empty and nothing is reported.
void Checks::CheckDCBIdentifiedBy(const model::DynamicConsistencyBoundaryView& boundary) {
  std::optional<std::string_view> name = boundary.Name().Text();
  if (!name) return;
  model::ScopeView scope = boundary.ScopeParts();
  std::span<const model::CommandView> commands =
      lookups_.CommandsTargetingDCB(scope.Domain(), scope.BoundedContext(), *name);
  // Each command's data properties, read once for all the boundary's identifier fields.
  std::vector<ast::Node> properties;
  properties.reserve(commands.size());
  for (const model::CommandView& command : commands)
    properties.push_back(model::SchemaView(command.Data()).Properties());
  for (const auto& item : model::ViewsOf<model::IdentifierView>(boundary.IdentifiedBy())) {
    if (item.Source().Text() != "command-payload") continue;
    ast::Node node = item.Field();
    std::optional<std::string_view> field = node.Text();
    if (!field) continue;
    // properties[i] belongs to commands[i], since both were filled in the same order above.
    for (size_t i = 0; i < commands.size(); ++i) {
      if (Declares(properties[i], *field)) continue;
      Report(node,
             msg::Sprintf("identifier field %q not found in data of command %q", *field,
                          commands[i].Name().Text().value_or("")),
             SuggestSchemaField(properties[i], *field));
    }
  }
}

}  // namespace resolver
