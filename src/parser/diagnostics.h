#pragma once
// The parser's diagnostics: their identifiers (kept in diag/ids.h) and how each is made.

#include <string>
#include <string_view>

#include "diag/diagnostic.h"
#include "diag/ids.h"

namespace parser {

using diag::kConstraintViolation;
using diag::kMissingRequiredField;
using diag::kTypeMismatch;
using diag::kUnknownAPIVersion;
using diag::kUnknownField;
using diag::kYAMLSyntaxError;

// Every parser diagnostic is an error without notes or link; the pipeline adds the link.
inline diag::Diagnostic StructureError(std::string_view ruleId, const std::string& message, diag::Location location) {
  return diag::Diagnostic{diag::SharedText(ruleId), diag::Severity::kError, message, location};
}

}  // namespace parser
