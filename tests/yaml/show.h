#pragma once
// A compact text form of a decoded value for test expectations: a whole float
// shows ".0" so that 1 and 1.0 differ; texts are quoted.

#include <charconv>
#include <cmath>
#include <string>

#include "msg/format.h"
#include "value/value.h"

namespace yamltest {

inline std::string Show(const value::Value& v) {
  if (v.IsNull()) return "null";
  if (v.IsBool()) return v.AsBool() ? "true" : "false";
  if (v.IsInt()) return std::to_string(v.AsInt());
  if (v.IsFloat()) {
    double d = v.AsFloat();
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "+Inf" : "-Inf";
    char buffer[32];
    std::string text(buffer, std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::general).ptr);
    return text.find_first_of(".e") == std::string::npos ? text + ".0" : text;
  }
  if (v.IsString()) return msg::Quote(v.AsString());
  std::string out;
  if (v.IsList()) {
    out = "[";
    for (const value::Value& item : v.AsList()) out += (out.size() > 1 ? ", " : "") + Show(item);
    return out + "]";
  }
  out = "{";
  for (const value::Member& m : v.AsMap()) out += (out.size() > 1 ? ", " : "") + Show(m.Key) + ": " + Show(m.Value);
  return out + "}";
}

}  // namespace yamltest
