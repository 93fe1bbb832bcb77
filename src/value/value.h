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
  std::variant<Null, bool, int64_t, double, std::string, List, Map> data;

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

  Kind kind() const { return static_cast<Kind>(data.index()); }
  bool IsNull() const { return std::holds_alternative<Null>(data); }
  bool IsBool() const { return std::holds_alternative<bool>(data); }
  bool IsInt() const { return std::holds_alternative<int64_t>(data); }
  bool IsFloat() const { return std::holds_alternative<double>(data); }
  bool IsString() const { return std::holds_alternative<std::string>(data); }
  bool IsList() const { return std::holds_alternative<List>(data); }
  bool IsMap() const { return std::holds_alternative<Map>(data); }

  bool AsBool() const { return std::get<bool>(data); }
  int64_t AsInt() const { return std::get<int64_t>(data); }
  double AsFloat() const { return std::get<double>(data); }
  const std::string& AsString() const { return std::get<std::string>(data); }
  const List& AsList() const { return std::get<List>(data); }
  const Map& AsMap() const { return std::get<Map>(data); }
  List& AsList() { return std::get<List>(data); }
  Map& AsMap() { return std::get<Map>(data); }
};

struct Member {
  Value key;
  Value value;
};

inline Value::Value() = default;
inline Value::Value(Null) {}
inline Value::Value(bool b) : data(b) {}
inline Value::Value(int64_t i) : data(i) {}
inline Value::Value(int i) : data(static_cast<int64_t>(i)) {}
inline Value::Value(double d) : data(d) {}
inline Value::Value(std::string s) : data(std::move(s)) {}
inline Value::Value(const char* s) : data(std::string(s)) {}
inline Value::Value(List l) : data(std::move(l)) {}
inline Value::Value(Map m) : data(std::move(m)) {}

}  // namespace value
