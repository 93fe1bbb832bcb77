#pragma once
// Documents whose identifier, correlation or timer names a schema field.

#include <string>
#include <string_view>

#include "rules/cases.h"

namespace rules_testing {

// An aggregate in d/s whose identifiedBy (line 6) and state (line 7) are given.
inline File Aggregate(std::string_view identifiedBy, std::string_view state = "") {
  std::string body = InContext("s") + "\nidentifiedBy: " + std::string(identifiedBy);
  if (!state.empty()) body += "\nstate: " + std::string(state);
  return D("aggregate", "order", body);
}

// A process manager of domain d correlated by `field` (line 6), consuming the
// events its startsWhen and reactions name.
inline File ProcessManager(std::string_view field, std::string_view rest) {
  return D(
      "process-manager", "fulfilment",
      InDomain() + "\ncorrelatedBy: {source: event-field, field: " + std::string(field) + "}\n" + std::string(rest));
}

}  // namespace rules_testing
