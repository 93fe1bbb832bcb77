/*
 * Implements the summary helpers: counting and joining statistic pieces, reading text items and
 * sorted schema keys from document nodes, and the lookups of an event's publishers and a mapping's
 * endpoint domains. Plural and AppendStat work as a pair: Plural yields the empty text for zero,
 * and AppendStat then drops it, so combined statistics leave zero counts out.
 */
#include "tree/support.h"

#include <algorithm>

#include "msg/format.h"

namespace tree {

std::string_view SeverityText(Severity severity) {
  switch (severity) {
    case Severity::kError: return "error";
    case Severity::kWarning: return "warning";
    // kNone breaks out of the switch to the shared empty return, as does any value outside the
    // enum.
    case Severity::kNone: break;
  }
  return "";
}

std::string Plural(size_t count, std::string_view label) {
  if (count == 0) return "";
  return msg::Sprintf("%d %s", count, label);
}

void AppendStat(std::string& summary, std::string_view piece) {
  if (piece.empty()) return;
  // The separator goes only between pieces, never before the first one.
  if (!summary.empty()) summary += kStatSeparator;
  summary += piece;
}

std::vector<std::string_view> TextItems(const ast::Node& sequence) {
  std::vector<std::string_view> texts;
  for (const ast::Node& item : sequence.Seq()) {
    if (std::optional<std::string_view> text = item.Text()) texts.push_back(*text);
  }
  return texts;
}

std::string SchemaSummary(const ast::Node& schema) {
  ast::Node properties = model::SchemaView(schema).Properties();
  if (properties.Kind() != ast::NodeKind::kMapping) return "";
  std::vector<std::string_view> keys;
  for (const ast::MapEntry& entry : properties.Entries()) {
    if (std::optional<std::string_view> key = entry.Key.Text()) keys.push_back(*key);
  }
  if (keys.empty()) return "";
  // Sorting makes the summary independent of document order. Keys b, a give "{a, b}".
  std::sort(keys.begin(), keys.end());
  std::string summary = "{";
  summary += JoinComma(keys);
  summary += '}';
  return summary;
}

SourceLocation NameLocation(const model::DocumentViewBase& document) { return document.Name().Location(); }

std::vector<std::string_view> FilterCommandsPublishingEvent(const model::Model& model, const model::EventView& event) {
  std::vector<std::string_view> names;
  for (const model::CommandView& command : model.PublishersOf(event)) {
    if (std::optional<std::string_view> name = command.Name().Text()) names.push_back(*name);
  }
  return names;
}

std::vector<std::string_view> ContextMappingEndpointDomains(const model::ContextMappingView& mapping) {
  std::vector<std::string_view> domains;
  // An endpoint under a role key counts only when its value is a mapping. Items of `participants`
  // are added without this check.
  for (std::string_view role : model::kMappingRoleKeys) {
    model::ContextMappingEndpointView endpoint = mapping.Endpoint(role);
    if (endpoint.Root().Kind() == ast::NodeKind::kMapping) domains.push_back(TextOf(endpoint.Domain()));
  }
  for (const model::ContextMappingEndpointView& participant : mapping.ParticipantList()) {
    domains.push_back(TextOf(participant.Domain()));
  }
  return domains;
}

}  // namespace tree
