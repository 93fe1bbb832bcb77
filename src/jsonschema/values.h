#pragma once
// JSON semantics over generic values: the JSON type of a value, equality and
// order of numbers across integers and floats, and the texts by which values
// appear in messages.

#include <cstddef>
#include <string>
#include <string_view>

#include "value/value.h"

namespace jsonschema {

enum class JSONType { kNull, kBoolean, kNumber, kString, kArray, kObject, kInvalid };

// The JSON type of `value` itself (not of its members): a map with a key that is
// not text, or a float that is infinite or not a number, is kInvalid.
JSONType TypeOf(const value::Value& value);

// "null", "boolean", "number", "string", "array", "object"; every number is a "number".
std::string_view TypeName(JSONType type);

// The name of the decoded type of a value that is no JSON value.
std::string_view DecodedTypeName(const value::Value& value);
// The names it gives a float and a map.
inline constexpr std::string_view kFloatTypeName = "float64";
inline constexpr std::string_view kMapTypeName = "map[interface {}]interface {}";

// True for an integer, and for a float without a fractional part.
bool IsIntegral(const value::Value& number);

// Compares two numbers exactly, whatever mix of integer and float: -1, 0 or +1.
int CompareNumbers(const value::Value& a, const value::Value& b);

// JSON equality: numbers by value (1 equals 1.0), lists in order, maps by keys
// whatever their order.
bool Equal(const value::Value& a, const value::Value& b);

// A hash consistent with Equal.
size_t Hash(const value::Value& value);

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
