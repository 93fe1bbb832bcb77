#include "diag/diagnostic.h"

namespace diag {

std::string_view SeverityText(Severity severity) {
  switch (severity) {
    case Severity::kError: return "error";
    case Severity::kWarning: return "warning";
    case Severity::kInfo: return "info";
    case Severity::kHint: return "hint";
    default: return "unknown";
  }
}

}  // namespace diag
