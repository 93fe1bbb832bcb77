#include "docgen/labels.h"

#include <array>

namespace docgen {

namespace {

struct Label {
  std::string_view kind;
  std::string_view singular;
  std::string_view plural;
};

constexpr std::array<Label, 20> kKindLabels = {{
    {"domain", "Domain", "Domains"},
    {"subdomain", "Subdomain", "Subdomains"},
    {"bounded-context", "Bounded Context", "Bounded Contexts"},
    {"context-mapping", "Context Mapping", "Context Mappings"},
    {"aggregate", "Aggregate", "Aggregates"},
    {"dynamic-consistency-boundary", "Dynamic Consistency Boundary", "Dynamic Consistency Boundaries"},
    {"command", "Command", "Commands"},
    {"event", "Event", "Events"},
    {"event-handler", "Event Handler", "Event Handlers"},
    {"policy", "Policy", "Policies"},
    {"process-manager", "Process Manager", "Process Managers"},
    {"read-model", "Read Model", "Read Models"},
    {"query", "Query", "Queries"},
    {"entity", "Entity", "Entities"},
    {"value-object", "Value Object", "Value Objects"},
    {"domain-service", "Domain Service", "Domain Services"},
    {"actor", "Actor", "Actors"},
    {"external-system", "External System", "External Systems"},
    {"domain-story", "Domain Story", "Domain Stories"},
    {"feature", "Feature", "Features"},
}};

const Label* Find(std::string_view kind) {
  for (const Label& label : kKindLabels) {
    if (label.kind == kind) return &label;
  }
  return nullptr;
}

}  // namespace

std::string_view SingularLabel(std::string_view kind) {
  const Label* label = Find(kind);
  return label ? label->singular : kind;
}

std::string_view PluralLabel(std::string_view kind) {
  const Label* label = Find(kind);
  return label ? label->plural : kind;
}

}  // namespace docgen
