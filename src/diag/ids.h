#pragma once
// The identifiers of the diagnostics no rule reports (the parser's, the
// resolver's and the pipeline's own), and the documentation link of any
// identifier, these and the rules' alike. The rules' identifiers live in their
// Meta; the catalogue is their one list.

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace diag {

// The parser's: a file that is no YAML, or a document its schema rejects.
inline constexpr std::string_view kYAMLSyntaxError = "dorv/structure/yaml-syntax-error";
inline constexpr std::string_view kUnknownAPIVersion = "dorv/structure/unknown-api-version";
inline constexpr std::string_view kTypeMismatch = "dorv/structure/type-mismatch";
inline constexpr std::string_view kUnknownField = "dorv/structure/unknown-field";
inline constexpr std::string_view kMissingRequiredField = "dorv/structure/missing-required-field";
inline constexpr std::string_view kConstraintViolation = "dorv/structure/constraint-violation";

// The resolver's.
inline constexpr std::string_view kDuplicateName = "dorv/structure/duplicate-name";
inline constexpr std::string_view kUnresolvedReference = "dorv/structure/unresolved-reference";

// The pipeline's own: a local schemas/ folder unlike the built-in set, a rule that failed.
inline constexpr std::string_view kSchemasDirectoryDrift = "dorv/system/schemas-directory-drift";
inline constexpr std::string_view kRulePanic = "dorv/system/rule-panic";

// Every identifier above. With the catalogue's rules these are all that lint reports.
inline constexpr std::array kNonRuleIDs = {
    kYAMLSyntaxError,     kUnknownAPIVersion, kTypeMismatch,        kUnknownField,          kMissingRequiredField,
    kConstraintViolation, kDuplicateName,     kUnresolvedReference, kSchemasDirectoryDrift, kRulePanic,
};

// The category and name of an identifier of exactly three "/"-separated parts;
// two empty texts for any other identifier. Both view into `id`.
std::pair<std::string_view, std::string_view> SplitID(std::string_view id);

// "<category>-<name>", such as "structure-ambiguous-name"; "-" for a malformed identifier.
std::string Anchor(std::string_view id);

// The identifier's entry on the documentation site: the core list when
// `extension` is empty, else that extension's own list, then "#" and the anchor.
std::string DocumentationURL(std::string_view id, std::string_view extension = {});

}  // namespace diag
