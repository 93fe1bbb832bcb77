#include "diag/diagnostic.h"

namespace diag {

std::string_view SeverityText(Severity severity) {
  switch (severity) {
    case Severity::Error: return "error";
    case Severity::Warning: return "warning";
    case Severity::Info: return "info";
    case Severity::Hint: return "hint";
    default: return "unknown";
  }
}

}  // namespace diag
