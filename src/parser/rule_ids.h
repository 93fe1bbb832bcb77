#pragma once
// The rule identifiers of the parser's diagnostics.

#include <string_view>

namespace parser {

inline constexpr std::string_view kYAMLSyntaxError = "dorv/structure/yaml-syntax-error";
inline constexpr std::string_view kUnknownAPIVersion = "dorv/structure/unknown-api-version";
inline constexpr std::string_view kTypeMismatch = "dorv/structure/type-mismatch";
inline constexpr std::string_view kUnknownField = "dorv/structure/unknown-field";
inline constexpr std::string_view kMissingRequiredField = "dorv/structure/missing-required-field";
inline constexpr std::string_view kConstraintViolation = "dorv/structure/constraint-violation";

}  // namespace parser
