#include "diag/diagnostic.h"

namespace diag {

std::string_view SeverityText(Severity severity) {
  switch (static_cast<int>(severity)) {
    case SeverityError: return "error";
    case SeverityWarning: return "warning";
    case SeverityInfo: return "info";
    case SeverityHint: return "hint";
    default: return "unknown";
  }
}

}  // namespace diag
