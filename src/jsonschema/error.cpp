/*
 * Turns validation Error records into keyword names and readable messages. KindName maps each
 * ErrorKind to a keyword-style name. Message selects its text by Kind and fills it from the
 * record's Got, Want, counts, property names and indexes, using the small formatting helpers
 * defined here.
 */
#include "jsonschema/error.h"

#include "jsonschema/values.h"
#include "msg/format.h"

namespace jsonschema {

namespace {

// Counts are formatted as JSON numbers, so they read the same way as other values in the messages.
std::string Count(int64_t n) { return FormatNumber(value::Value(n)); }

// An empty list gives "", and a single item gives that item with no separator.
std::string Join(const std::vector<std::string>& items, std::string_view separator) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += separator;
    out += items[i];
  }
  return out;
}

// Each name is single-quoted before joining, so ["a","b"] becomes 'a', 'b'.
std::string QuotedList(const std::vector<std::string>& names) {
  std::vector<std::string> quoted;
  quoted.reserve(names.size());
  for (const std::string& name : names) quoted.push_back(QuoteSingle(name));
  return Join(quoted, ", ");
}

// An error without a Want uses a static default value instead of a null pointer, so callers can
// always take a reference.
const value::Value& WantedValue(const Error& e) {
  static const value::Value kNone;
  return e.Want ? *e.Want : kNone;
}

// The allowed values are listed only when none of them is an array or object; otherwise the
// generic text is used. For example, enum [1,2] gives "value must be one of 1, 2", and [1] gives
// "value must be 1".
std::string EnumMessage(const Error& e) {
  const value::Value& want = WantedValue(e);
  if (!want.IsList()) return "'enum' failed";
  std::vector<std::string> shown;
  for (const value::Value& allowed : want.AsList()) {
    if (IsContainer(allowed)) return "'enum' failed";
    shown.push_back(Display(allowed));
  }
  if (shown.size() == 1) return msg::Sprintf("value must be %s", shown[0]);
  return msg::Sprintf("value must be one of %s", Join(shown, ", "));
}

// Used for the four numeric bounds, showing the failing value beside the bound.
std::string Limit(std::string_view keyword, const Error& e) {
  return msg::Sprintf("%s: got %s, want %s", keyword, Display(e.Got), Display(WantedValue(e)));
}

// Used for length, property-count and item-count limits, which are taken from GotCount and
// WantCount.
std::string Size(std::string_view keyword, const Error& e) {
  return msg::Sprintf("%s: got %s, want %s", keyword, Count(e.GotCount), Count(e.WantCount));
}

}  // namespace

// Each ErrorKind has its own case. A value outside the listed enumerators falls through to
// "unknown".
std::string_view KindName(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::kSchema: return "schema";
    case ErrorKind::kGroup: return "group";
    case ErrorKind::kInvalidJSONType: return "invalidJSONType";
    case ErrorKind::kFalseSchema: return "falseSchema";
    case ErrorKind::kType: return "type";
    case ErrorKind::kConst: return "const";
    case ErrorKind::kEnum: return "enum";
    case ErrorKind::kMinimum: return "minimum";
    case ErrorKind::kMaximum: return "maximum";
    case ErrorKind::kExclusiveMinimum: return "exclusiveMinimum";
    case ErrorKind::kExclusiveMaximum: return "exclusiveMaximum";
    case ErrorKind::kMultipleOf: return "multipleOf";
    case ErrorKind::kMinLength: return "minLength";
    case ErrorKind::kMaxLength: return "maxLength";
    case ErrorKind::kPattern: return "pattern";
    case ErrorKind::kMinProperties: return "minProperties";
    case ErrorKind::kMaxProperties: return "maxProperties";
    case ErrorKind::kRequired: return "required";
    case ErrorKind::kAdditionalProperties: return "additionalProperties";
    case ErrorKind::kDependentRequired: return "dependentRequired";
    case ErrorKind::kPropertyNames: return "propertyNames";
    case ErrorKind::kMinItems: return "minItems";
    case ErrorKind::kMaxItems: return "maxItems";
    case ErrorKind::kUniqueItems: return "uniqueItems";
    case ErrorKind::kContains: return "contains";
    case ErrorKind::kMinContains: return "minContains";
    case ErrorKind::kMaxContains: return "maxContains";
    case ErrorKind::kAllOf: return "allOf";
    case ErrorKind::kAnyOf: return "anyOf";
    case ErrorKind::kOneOf: return "oneOf";
    case ErrorKind::kNot: return "not";
    case ErrorKind::kTooDeep: return "tooDeep";
  }
  return "unknown";
}

// Containers are never printed in full: a const or enum that holds one gets a generic message
// instead.
std::string Error::Message() const {
  switch (Kind) {
    case ErrorKind::kSchema:
      return msg::Sprintf("jsonschema validation failed with %s", QuoteSingle(AbsoluteKeywordLocation));
    case ErrorKind::kGroup: return "validation failed";
    case ErrorKind::kInvalidJSONType: return msg::Sprintf("invalid jsonType %s", GotType);
    case ErrorKind::kFalseSchema: return "false schema";
    case ErrorKind::kType: return msg::Sprintf("got %s, want %s", GotType, Join(WantTypes, " or "));
    case ErrorKind::kConst:
      if (IsContainer(WantedValue(*this))) return "'const' failed";
      return msg::Sprintf("value must be %s", Display(WantedValue(*this)));
    case ErrorKind::kEnum: return EnumMessage(*this);
    case ErrorKind::kMinimum: return Limit("minimum", *this);
    case ErrorKind::kMaximum: return Limit("maximum", *this);
    case ErrorKind::kExclusiveMinimum: return Limit("exclusiveMinimum", *this);
    case ErrorKind::kExclusiveMaximum: return Limit("exclusiveMaximum", *this);
    case ErrorKind::kMultipleOf: return msg::Sprintf("%s not multipleOf %s", Display(Got), Display(WantedValue(*this)));
    case ErrorKind::kMinLength: return Size("minLength", *this);
    case ErrorKind::kMaxLength: return Size("maxLength", *this);
    case ErrorKind::kPattern:
      return msg::Sprintf("%s does not match pattern %s", Display(Got), Display(WantedValue(*this)));
    case ErrorKind::kMinProperties: return Size("minProperties", *this);
    case ErrorKind::kMaxProperties: return Size("maxProperties", *this);
    case ErrorKind::kRequired:
      // Singular and plural wording depend on how many property names were collected.
      if (Properties.size() == 1) return msg::Sprintf("missing property %s", QuotedList(Properties));
      return msg::Sprintf("missing properties %s", QuotedList(Properties));
    case ErrorKind::kAdditionalProperties:
      if (Properties.size() == 1) return msg::Sprintf("additional property %s not allowed", QuotedList(Properties));
      return msg::Sprintf("additional properties %s not allowed", QuotedList(Properties));
    case ErrorKind::kDependentRequired:
      return msg::Sprintf("properties %s required, if %s exists", QuotedList(Properties), QuoteSingle(Property));
    case ErrorKind::kPropertyNames: return msg::Sprintf("invalid propertyName %s", QuoteSingle(Property));
    case ErrorKind::kMinItems: return Size("minItems", *this);
    case ErrorKind::kMaxItems: return Size("maxItems", *this);
    case ErrorKind::kUniqueItems:
      // The two equal positions are named only when exactly two indexes were recorded.
      if (Indexes.size() == 2)
        return msg::Sprintf("items at %s and %s are equal", Count(Indexes[0]), Count(Indexes[1]));
      return "items are not unique";
    case ErrorKind::kContains: return "no items match contains schema";
    case ErrorKind::kMinContains:
      return msg::Sprintf("min %s items required to match contains schema, but matched %s items", Count(WantCount),
                          Count(GotCount));
    case ErrorKind::kMaxContains:
      return msg::Sprintf("max %s items required to match contains schema, but matched %s items", Count(WantCount),
                          Count(GotCount));
    case ErrorKind::kAllOf: return "'allOf' failed";
    case ErrorKind::kAnyOf: return "'anyOf' failed";
    case ErrorKind::kOneOf:
      // Two or more indexes means several subschemas matched, and only the first two are shown;
      // fewer means none of them matched.
      if (Indexes.size() >= 2)
        return msg::Sprintf("'oneOf' failed, subschemas %s, %s matched", Count(Indexes[0]), Count(Indexes[1]));
      return "'oneOf' failed, none matched";
    case ErrorKind::kNot: return "'not' failed";
    case ErrorKind::kTooDeep:
      return msg::Sprintf("schemas nested deeper than %s levels (a $ref cycle?)", Count(WantCount));
  }
  // This is reached only for a Kind value outside the switch cases.
  return "validation failed";
}

}  // namespace jsonschema
