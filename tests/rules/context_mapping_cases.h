/*
 * Builders for the context-mapping test cases. Mapping writes a context-mapping document. Context
 * and EventRefs produce the inline YAML for endpoints and event references. ReadModel and Handler
 * wrap consumers of those references. Crossing and Orphan format the exact finding lines the rules
 * must emit. How Mapping lays out its endpoints depends on what model::MappingRoles reports for
 * the mapping type.
 */
#pragma once
// Context mappings and the consumers that cross bounded contexts.

#include <string>
#include <string_view>

#include "rules/cases.h"

namespace rules_testing {

// A mapping of `type` between two endpoints (flow mappings such as
// "{domain: d, boundedContext: a}").
inline File Mapping(std::string_view name, std::string_view type, std::string_view first, std::string_view second) {
  // When MappingRoles knows the type, the two endpoints are written under its two role keys.
  // Otherwise both go into a participants list, in the order given.
  auto roles = model::MappingRoles(type);
  std::string body = "type: " + std::string(type) + "\n";
  if (roles) {
    body += std::string(roles->First) + ": " + std::string(first) + "\n" + std::string(roles->Second) + ": " +
            std::string(second);
  } else {
    body += "participants: [" + std::string(first) + ", " + std::string(second) + "]";
  }
  return D("context-mapping", name, body);
}

inline std::string Context(std::string_view name, std::string_view domain = "d") {
  return "{domain: " + std::string(domain) + ", boundedContext: " + std::string(name) + "}";
}

inline std::string EventRefs(std::initializer_list<std::string_view> contexts) {
  std::string list = "[";
  for (std::string_view context : contexts) {
    // A size above 1 means an entry already follows the opening bracket, so the separator goes
    // only between entries. An empty list yields [].
    if (list.size() > 1) list += ", ";
    // Every reference names the same event e and rule r; only the bounded context varies between
    // entries.
    list += "{boundedContext: " + std::string(context) + ", event: e, rule: r}";
  }
  return list + "]";
}

inline File ReadModel(std::string_view name, std::string_view own, std::initializer_list<std::string_view> projected,
                      std::string_view domain = "d") {
  return D("read-model", name, InContext(own, domain) + "\nprojections: " + EventRefs(projected));
}

inline File Handler(std::string_view name, std::initializer_list<std::string_view> handled) {
  return D("event-handler", name, InDomain() + "\nhandles: " + EventRefs(handled));
}

inline std::string Crossing(std::string_view kind, std::string_view name, std::string_view a, std::string_view b) {
  return std::string(kind) + " \"" + std::string(name) + "\" crosses bounded contexts \"" + std::string(a) +
         "\" and \"" + std::string(b) + "\" without a context-mapping linking them @" + std::string(kind) + "/" +
         std::string(name) + ".dorv.yaml:4:7";
}

// The message for a mapping whose pair of contexts no consumer crosses is located at the mapping's
// own file.
inline std::string Orphan(std::string_view name, std::string_view a, std::string_view b) {
  return "context-mapping \"" + std::string(name) + "\" links bounded contexts \"" + std::string(a) + "\" and \"" +
         std::string(b) + "\", but no consumer in the model crosses them @context-mapping/" + std::string(name) +
         ".dorv.yaml:4:7";
}

}  // namespace rules_testing
