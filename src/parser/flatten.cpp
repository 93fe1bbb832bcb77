/*
 * Turns a JSON Schema validation error tree into flat parser diagnostics, each placed at the
 * source node that the error's instance location points to. Flatten gives the tree to a Flattener
 * that writes into one vector. Visit passes through wrapper kinds to their causes and turns leaf
 * errors into diagnostics. Locations come from walking the instance-location tokens through
 * mappings and sequences, stopping at the deepest node that exists, so a diagnostic lands on the
 * nearest existing ancestor.
 */
#include "parser/flatten.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "ast/field_index.h"
#include "hint/hint.h"
#include "msg/format.h"
#include "parser/diagnostics.h"

namespace parser {

namespace {

using jsonschema::ErrorKind;

// A decimal item index; nullopt for anything else.
std::optional<int64_t> ReadIndex(std::string_view token) {
  int64_t index = 0;
  auto [end, failure] = std::from_chars(token.data(), token.data() + token.size(), index);
  // Trailing text, a leading plus or an out-of-range number fails, but "-1" parses, so callers can
  // be handed a negative index.
  if (failure != std::errc() || end != token.data() + token.size() || token.empty()) return std::nullopt;
  return index;
}

// "[string]", "[string null]": the allowed types as a bracketed list.
std::string TypeList(const std::vector<std::string>& types) {
  std::string out = "[";
  for (size_t i = 0; i < types.size(); ++i) {
    if (i > 0) out += ' ';
    out += types[i];
  }
  return out + "]";
}

bool ClosesObject(const jsonschema::Error& error) {
  const std::string& where = error.KeywordLocation;
  // A false schema reached through either keyword rejects the property itself, so the caller can
  // take the last instance token as the field's name.
  return where.find("/unevaluatedProperties") != std::string::npos ||
         where.find("/additionalProperties") != std::string::npos;
}

// The closest allowed text to a misspelt one, when the enum is all texts.
std::optional<std::string> EnumSuggestion(const jsonschema::Error& error) {
  // A suggestion needs a text value and an enum that is a list; any non-text candidate below gives
  // none.
  if (!error.Got.IsString() || !error.Want || !error.Want->IsList()) return std::nullopt;
  std::vector<std::string> allowed;
  for (const value::Value& candidate : error.Want->AsList()) {
    if (!candidate.IsString()) return std::nullopt;
    allowed.push_back(candidate.AsString());
  }
  return hint::Best(error.Got.AsString(), allowed);
}

// Locate, with the value of a mapping's key read by `valueOf`.
template <class ValueOf>
ast::Node LocateWith(const ast::Node& root, const std::vector<std::string>& tokens, ValueOf&& valueOf) {
  ast::Node current = root;
  for (const std::string& token : tokens) {
    ast::Node next;
    if (current.Kind() == ast::NodeKind::kMapping) {
      next = valueOf(current, token);
    } else if (current.Kind() == ast::NodeKind::kSequence) {
      std::optional<int64_t> index = ReadIndex(token);
      if (!index) break;
      next = current.At(*index);
    } else {
      break;
    }
    // The walk stops without error at a missing key or item, a non-numeric sequence token or a
    // scalar; the result is the deepest node reached, and the root for no tokens.
    if (!next.Exists()) break;
    current = next;
  }
  return current;
}

}  // namespace

ast::Node Locate(const ast::Node& root, const std::vector<std::string>& tokens) {
  // Uses plain Field lookups, with no key index built.
  return LocateWith(root, tokens, [](const ast::Node& mapping, std::string_view key) { return mapping.Field(key); });
}

void Flattener::Visit(const jsonschema::Error& error) {
  switch (error.Kind) {
    case ErrorKind::kSchema:
    case ErrorKind::kGroup:
    case ErrorKind::kAllOf:
    case ErrorKind::kAnyOf:
    case ErrorKind::kOneOf:
    // Wrapper kinds report nothing themselves; only their causes become diagnostics.
    case ErrorKind::kNot: VisitCauses(error); return;
    case ErrorKind::kType:
      Report(kTypeMismatch, msg::Sprintf("expected %s, got %s", TypeList(error.WantTypes), error.GotType), error);
      return;
    case ErrorKind::kAdditionalProperties: {
      ast::Node object = Find(error.InstanceLocation);
      for (const std::string& key : error.Properties) {
        ast::Node value = ValueOf(object, key);
        // There is one diagnostic per unknown key, placed on the key's value when it is found and
        // on the object otherwise.
        diag::Location at = (value.Exists() ? value : object).Location();
        out_.push_back(StructureError(kUnknownField, msg::Sprintf("unknown field %q", key), at));
      }
      return;
    }
    case ErrorKind::kFalseSchema:
      // An empty instance location gives no field name, so it is reported as a constraint
      // violation instead.
      if (ClosesObject(error) && !error.InstanceLocation.empty()) {
        Report(kUnknownField, msg::Sprintf("unknown field %q", error.InstanceLocation.back()), error);
      } else {
        Report(kConstraintViolation, error.Message(), error);
      }
      return;
    case ErrorKind::kRequired: {
      ast::Node object = Find(error.InstanceLocation);
      for (const std::string& key : error.Properties) {
        // A missing field has no node, so each one is placed on the object that lacks it.
        out_.push_back(
            StructureError(kMissingRequiredField, msg::Sprintf("missing required field %q", key), object.Location()));
      }
      return;
    }
    case ErrorKind::kEnum: {
      diag::Diagnostic& d = Report(kConstraintViolation, error.Message(), error);
      if (std::optional<std::string> suggestion = EnumSuggestion(error)) {
        // The suggestion is attached as a related note at the enum error's own location.
        d.Related.push_back({msg::Sprintf("did you mean %q?", *suggestion), d.Location});
      }
      return;
    }
    default:
      // Unlisted kinds that have causes are treated like wrappers; leaves become constraint
      // violations with the validator's message.
      if (!error.Causes.empty()) {
        VisitCauses(error);
      } else {
        Report(kConstraintViolation, error.Message(), error);
      }
      return;
  }
}

void Flattener::VisitCauses(const jsonschema::Error& error) {
  // Causes are visited in order, so their diagnostics keep that order, depth first.
  for (const jsonschema::Error& cause : error.Causes) Visit(cause);
}

diag::Diagnostic& Flattener::Report(std::string_view ruleId, const std::string& message,
                                    const jsonschema::Error& error) {
  diag::Location at = Find(error.InstanceLocation).Location();
  out_.push_back(StructureError(ruleId, message, at));
  // The returned reference points into out_ and holds only until out_ grows again.
  return out_.back();
}

// Locate's walk, reading each mapping's keys through their index.
ast::Node Flattener::Find(const std::vector<std::string>& tokens) {
  return LocateWith(root_, tokens,
                    [this](const ast::Node& mapping, std::string_view key) { return ValueOf(mapping, key); });
}

// Field's answer, from an index of the mapping's keys built when it is first
// asked: one object may carry very many unknown fields, each an error to place.
ast::Node Flattener::ValueOf(const ast::Node& mapping, std::string_view key) { return indexes_.Field(mapping, key); }

std::vector<diag::Diagnostic> Flatten(const jsonschema::Error& error, const ast::Node& root) {
  std::vector<diag::Diagnostic> out;
  // The Flattener is a temporary that fills out through a reference; it is gone before out is
  // returned.
  Flattener(root, out).Add(error);
  return out;
}

}  // namespace parser
