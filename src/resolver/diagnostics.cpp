/*
 * Builds the unresolved-reference diagnostics that the resolver's checks emit. ReferenceDiag fills
 * in the rule, the error severity, the message and the referring node's location. Each caller then
 * adds at most one related note: a "did you mean" note at a suggestion's definition, or a "defined
 * here" note at a document found under another parent. The Checks methods append one diagnostic
 * per call to out_, so findings stay in the order they were reported.
 */
#include "msg/format.h"
#include "resolver/checks.h"

namespace resolver {

namespace {

diag::Diagnostic ReferenceDiag(const ast::Node& node, const std::string& message) {
  diag::Diagnostic diagnostic;
  diagnostic.RuleID = kUnresolvedReference;
  diagnostic.Severity = diag::Severity::kError;
  diagnostic.Message = message;
  diagnostic.Location = node.Location();
  return diagnostic;
}

// With no suggestion, no related note is added, so a diagnostic without a close name has none.
void AddSuggestionNote(diag::Diagnostic& diagnostic, const std::optional<Suggestion>& suggestion) {
  if (suggestion)
    diagnostic.Related.push_back({msg::Sprintf("did you mean %q?", suggestion->Name), suggestion->Location});
}

}  // namespace

diag::Diagnostic UnresolvedReferenceDiag(const ast::Node& node, std::string_view label, std::string_view name,
                                         const std::optional<Suggestion>& suggestion) {
  diag::Diagnostic diagnostic = ReferenceDiag(node, msg::Sprintf("unresolved %s %q", label, name));
  AddSuggestionNote(diagnostic, suggestion);
  return diagnostic;
}

diag::Diagnostic MismatchedParentDiag(const ast::Node& node, std::string_view label, std::string_view name,
                                      std::string_view parentLabel, std::string_view expected, std::string_view found,
                                      const diag::Location& foundNameLocation) {
  // The message names the label and name, then the parent label with the found parent before the
  // expected one; the note points at where the found document is defined.
  diag::Diagnostic diagnostic = ReferenceDiag(
      node, msg::Sprintf("%s %q exists but its %s is %q, not %q", label, name, parentLabel, found, expected));
  diagnostic.Related.push_back({msg::Sprintf("%s %q defined here", label, name), foundNameLocation});
  return diagnostic;
}

void Checks::Unresolved(const ast::Node& node, std::string_view label, std::string_view name,
                        const std::optional<Suggestion>& suggestion) {
  out_.push_back(UnresolvedReferenceDiag(node, label, name, suggestion));
}

// Takes found before expected, the reverse of MismatchedParentDiag, and passes them on in that
// function's order; the note's location is the found document's name node.
void Checks::Mismatch(const ast::Node& node, std::string_view label, std::string_view name,
                      std::string_view parentLabel, std::string_view found, std::string_view expected,
                      const model::DocumentViewBase& foundDocument) {
  out_.push_back(
      MismatchedParentDiag(node, label, name, parentLabel, expected, found, foundDocument.Name().Location()));
}

void Checks::Report(const ast::Node& node, const std::string& message, const std::optional<Suggestion>& suggestion) {
  diag::Diagnostic diagnostic = ReferenceDiag(node, message);
  AddSuggestionNote(diagnostic, suggestion);
  out_.push_back(std::move(diagnostic));
}

// An absent properties node offers no names, so it yields no suggestion without touching the memo;
// otherwise the worker's memo gathers that mapping's property names once and reuses them.
std::optional<Suggestion> Checks::SuggestSchemaField(const ast::Node& properties, std::string_view field) {
  if (!properties.Exists()) return std::nullopt;
  return memo_.SuggestField(properties, field);
}

}  // namespace resolver
