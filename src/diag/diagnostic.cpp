/*
 * Appends diagnostic lists by moving, not copying, and gives each severity its printed name.
 */
#include "diag/diagnostic.h"

#include <iterator>

namespace diag {

void AppendAll(std::vector<Diagnostic>& to, std::vector<Diagnostic> from) {
  // An empty target takes over the source's buffer whole, so no element is moved one by one.
  if (to.empty()) {
    to = std::move(from);
    return;
  }
  to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

std::string_view SeverityText(Severity severity) {
  switch (severity) {
    case Severity::kError: return "error";
    case Severity::kWarning: return "warning";
    case Severity::kInfo: return "info";
    case Severity::kHint: return "hint";
    // Reached by any other int cast to Severity.
    default: return "unknown";
  }
}

}  // namespace diag
