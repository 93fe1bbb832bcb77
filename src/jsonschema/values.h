#pragma once
// JSON semantics over generic values: the names of JSON types, the order of
// numbers across integers and floats, and the texts by which values appear in
// messages. The type of an instance, equality and hashing over any instance
// type are in jsonschema/instance.h.

#include <string>
#include <string_view>

#include "value/value.h"

namespace jsonschema {

enum class JSONType { kNull, kBoolean, kNumber, kString, kArray, kObject, kInvalid };

// "null", "boolean", "number", "string", "array", "object"; every number is a "number".
std::string_view TypeName(JSONType type);

// The names of the decoded types of a float and a map that are no JSON values
// (DecodedTypeNameOf in jsonschema/instance.h).
inline constexpr std::string_view kFloatTypeName = "float64";
inline constexpr std::string_view kMapTypeName = "map[interface {}]interface {}";

// True for an integer, and for a float without a fractional part.
bool IsIntegral(const value::Value& number);

// Compares two numbers exactly, whatever mix of integer and float: -1, 0 or +1.
int CompareNumbers(const value::Value& a, const value::Value& b);

// True when `number` is an integer multiple of `divisor` (> 0), judged on the
// shortest decimal forms of both, so 0.0075 is a multiple of 0.0001.
bool IsMultipleOf(const value::Value& number, const value::Value& divisor);

// A number as an English reader writes it: thousands grouped with ",", the
// shortest decimal form ("1,234.5", "-0.25").
std::string FormatNumber(const value::Value& number);

// A text in single quotes: its own single quotes and backslashes escaped with a
// backslash, double quotes left plain, control characters escaped.
std::string QuoteSingle(std::string_view text);

// A value as messages show it: a text quoted with QuoteSingle, a number by
// FormatNumber, true/false/null plain, a list or a map as "value".
std::string Display(const value::Value& value);

// True for a list or a map.
bool IsContainer(const value::Value& value);

}  // namespace jsonschema
