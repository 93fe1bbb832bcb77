#pragma once
// The rule identifiers of the parser's diagnostics, and how each is made.

#include <string>
#include <string_view>

#include "diag/diagnostic.h"

namespace parser {

inline constexpr std::string_view kYAMLSyntaxError = "dorv/structure/yaml-syntax-error";
inline constexpr std::string_view kUnknownAPIVersion = "dorv/structure/unknown-api-version";
inline constexpr std::string_view kTypeMismatch = "dorv/structure/type-mismatch";
inline constexpr std::string_view kUnknownField = "dorv/structure/unknown-field";
inline constexpr std::string_view kMissingRequiredField = "dorv/structure/missing-required-field";
inline constexpr std::string_view kConstraintViolation = "dorv/structure/constraint-violation";

// Every parser diagnostic is an error without notes or link; the pipeline adds the link.
inline diag::Diagnostic structureError(std::string_view rule_id, std::string message, diag::Location location) {
  return diag::Diagnostic{std::string(rule_id), diag::Severity::Error, std::move(message), std::move(location)};
}

}  // namespace parser
