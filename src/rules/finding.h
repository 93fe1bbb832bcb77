#pragma once
// How a rule builds a finding. A rule sets only the message, the location and the
// related notes; the runner's per-rule reporter stamps identifier, severity and link.

#include <string>
#include <utility>
#include <vector>

#include "diag/diagnostic.h"

namespace rules {

inline diag::Diagnostic Finding(const std::string& message, diag::Location location,
                                std::vector<diag::Related> related = {}) {
  diag::Diagnostic diagnostic;
  diagnostic.Message = message;
  diagnostic.Location = location;
  diagnostic.Related = std::move(related);
  return diagnostic;
}

}  // namespace rules
