#include "parser/flatten.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "hint/hint.h"
#include "msg/format.h"
#include "parser/rule_ids.h"

namespace parser {

namespace {

using jsonschema::ErrorKind;

// A decimal item index; nullopt for anything else.
std::optional<int64_t> readIndex(std::string_view token) {
  int64_t index = 0;
  auto [end, failure] = std::from_chars(token.data(), token.data() + token.size(), index);
  if (failure != std::errc() || end != token.data() + token.size() || token.empty()) return std::nullopt;
  return index;
}

// "[string]", "[string null]": the allowed types as a bracketed list.
std::string typeList(const std::vector<std::string>& types) {
  std::string out = "[";
  for (size_t i = 0; i < types.size(); ++i) {
    if (i > 0) out += ' ';
    out += types[i];
  }
  return out + "]";
}

bool closesObject(const jsonschema::Error& error) {
  const std::string& where = error.keyword_location;
  return where.find("/unevaluatedProperties") != std::string::npos ||
         where.find("/additionalProperties") != std::string::npos;
}

// The closest allowed text to a misspelt one, when the enum is all texts.
std::optional<std::string> enumSuggestion(const jsonschema::Error& error) {
  if (!error.got.IsString() || !error.want || !error.want->IsList()) return std::nullopt;
  std::vector<std::string> allowed;
  for (const value::Value& candidate : error.want->AsList()) {
    if (!candidate.IsString()) return std::nullopt;
    allowed.push_back(candidate.AsString());
  }
  return hint::Best(error.got.AsString(), allowed);
}

class Flattener {
 public:
  explicit Flattener(const ast::Node& root) : root_(root) {}

  void visit(const jsonschema::Error& error) {
    switch (error.kind) {
      case ErrorKind::kSchema:
      case ErrorKind::kGroup:
      case ErrorKind::kAllOf:
      case ErrorKind::kAnyOf:
      case ErrorKind::kOneOf:
      case ErrorKind::kNot: visitCauses(error); return;
      case ErrorKind::kType:
        report(kTypeMismatch, msg::Sprintf("expected %s, got %s", typeList(error.want_types), error.got_type), error);
        return;
      case ErrorKind::kAdditionalProperties: {
        ast::Node object = locate(root_, error.instance_location);
        for (const std::string& key : error.properties) {
          ast::Node value = object.Field(key);
          diag::Location at = (value.Exists() ? value : object).Location();
          diagnostics_.push_back(structureError(kUnknownField, msg::Sprintf("unknown field %q", key), at));
        }
        return;
      }
      case ErrorKind::kFalseSchema:
        if (closesObject(error) && !error.instance_location.empty()) {
          report(kUnknownField, msg::Sprintf("unknown field %q", error.instance_location.back()), error);
        } else {
          report(kConstraintViolation, error.Message(), error);
        }
        return;
      case ErrorKind::kRequired: {
        ast::Node object = locate(root_, error.instance_location);
        for (const std::string& key : error.properties) {
          diagnostics_.push_back(
              structureError(kMissingRequiredField, msg::Sprintf("missing required field %q", key), object.Location()));
        }
        return;
      }
      case ErrorKind::kEnum: {
        diag::Diagnostic& d = report(kConstraintViolation, error.Message(), error);
        if (std::optional<std::string> suggestion = enumSuggestion(error)) {
          d.Related.push_back({msg::Sprintf("did you mean %q?", *suggestion), d.Location});
        }
        return;
      }
      default:
        if (!error.causes.empty()) {
          visitCauses(error);
        } else {
          report(kConstraintViolation, error.Message(), error);
        }
        return;
    }
  }

  std::vector<diag::Diagnostic> take() { return std::move(diagnostics_); }

 private:
  void visitCauses(const jsonschema::Error& error) {
    for (const jsonschema::Error& cause : error.causes) visit(cause);
  }

  diag::Diagnostic& report(std::string_view rule_id, std::string message, const jsonschema::Error& error) {
    diag::Location at = locate(root_, error.instance_location).Location();
    diagnostics_.push_back(structureError(rule_id, std::move(message), std::move(at)));
    return diagnostics_.back();
  }

  ast::Node root_;
  std::vector<diag::Diagnostic> diagnostics_;
};

}  // namespace

ast::Node locate(const ast::Node& root, const std::vector<std::string>& tokens) {
  ast::Node current = root;
  for (const std::string& token : tokens) {
    ast::Node next;
    if (current.Kind() == ast::NodeKind::Mapping) {
      next = current.Field(token);
    } else if (current.Kind() == ast::NodeKind::Sequence) {
      std::optional<int64_t> index = readIndex(token);
      if (!index) break;
      next = current.At(*index);
    } else {
      break;
    }
    if (!next.Exists()) break;
    current = next;
  }
  return current;
}

std::vector<diag::Diagnostic> flatten(const jsonschema::Error& error, const ast::Node& root) {
  Flattener flattener(root);
  flattener.visit(error);
  return flattener.take();
}

}  // namespace parser
