#pragma once
// A generic data value: what a YAML document decodes to (a schema file, say), and
// what the JSON Schema validator judges (a model document it reads through the
// node tree instead, as the same value). Mapping keys may be any value, so that a
// document with a non-text key stays representable and the validator can say so.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace value {

struct Member;
struct Value;

using List = std::vector<Value>;
using Map = std::vector<Member>;  // in document order

struct Null {
  friend bool operator==(Null, Null) { return true; }
};

// What a value is; the order of the alternatives of Value::data.
enum class Kind : uint8_t { kNull, kBool, kInt, kFloat, kString, kList, kMap };

struct Value {
  std::variant<Null, bool, int64_t, double, std::string, List, Map> Data;

  // Defined below Member: constructing the variant needs every alternative complete.
  Value();
  Value(Null);
  Value(bool b);
  Value(int64_t i);
  Value(int i);
  Value(double d);
  Value(std::string s);
  Value(const char* s);
  Value(List l);
  Value(Map m);

  Kind kind() const { return static_cast<Kind>(Data.index()); }
  bool IsNull() const { return std::holds_alternative<Null>(Data); }
  bool IsBool() const { return std::holds_alternative<bool>(Data); }
  bool IsInt() const { return std::holds_alternative<int64_t>(Data); }
  bool IsFloat() const { return std::holds_alternative<double>(Data); }
  bool IsString() const { return std::holds_alternative<std::string>(Data); }
  bool IsList() const { return std::holds_alternative<List>(Data); }
  bool IsMap() const { return std::holds_alternative<Map>(Data); }

  bool AsBool() const { return std::get<bool>(Data); }
  int64_t AsInt() const { return std::get<int64_t>(Data); }
  double AsFloat() const { return std::get<double>(Data); }
  const std::string& AsString() const { return std::get<std::string>(Data); }
  const List& AsList() const { return std::get<List>(Data); }
  const Map& AsMap() const { return std::get<Map>(Data); }
  List& AsList() { return std::get<List>(Data); }
  Map& AsMap() { return std::get<Map>(Data); }
};

struct Member {
  value::Value Key;
  value::Value Value;
};

inline Value::Value() = default;
inline Value::Value(Null) {}
inline Value::Value(bool b) : Data(b) {}
inline Value::Value(int64_t i) : Data(i) {}
inline Value::Value(int i) : Data(static_cast<int64_t>(i)) {}
inline Value::Value(double d) : Data(d) {}
inline Value::Value(std::string s) : Data(std::move(s)) {}
inline Value::Value(const char* s) : Data(std::string(s)) {}
inline Value::Value(List l) : Data(std::move(l)) {}
inline Value::Value(Map m) : Data(std::move(m)) {}

}  // namespace value
