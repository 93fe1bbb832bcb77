#pragma once
// What the validator reads of an instance, whatever holds it: a generic value,
// or a YAML node tree read where it stands (yaml/node_value.h), so that a
// document need not be copied into a value before it is judged.
//
// An instance type is a small handle, copied freely, that reports the kind of
// its value as decoding gives it (value::Kind), a scalar's content, a list's
// items and a map's members in order. The evaluator (jsonschema/evaluate.h) is
// a template over it, so reading a node costs no virtual call.

#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "jsonschema/values.h"
#include "value/value.h"

namespace jsonschema {

template <class I>
concept Instance = std::copyable<I> && requires(const I& i, size_t n) {
  { i.kind() } -> std::same_as<value::Kind>;
  // The scalar of the kind reported; any other call is not allowed.
  { i.AsBool() } -> std::same_as<bool>;
  { i.AsInt() } -> std::same_as<int64_t>;
  { i.AsFloat() } -> std::same_as<double>;
  { i.AsString() } -> std::convertible_to<std::string_view>;
  // A list's items or a map's members.
  { i.Size() } -> std::same_as<size_t>;
  { i.Item(n) } -> std::same_as<I>;
  { i.Key(n) } -> std::same_as<I>;
  { i.MemberValue(n) } -> std::same_as<I>;
  // True when every key of a map is a text; then KeyText(n) is the text of key n.
  { i.HasTextKeys() } -> std::same_as<bool>;
  { i.KeyText(n) } -> std::convertible_to<std::string_view>;
  // KeyText(n) == text, where the instance can tell faster.
  { i.KeyIs(n, std::string_view()) } -> std::same_as<bool>;
  // The whole value, built.
  { i.Copy() } -> std::same_as<value::Value>;
};

// A generic value as an instance.
class ValueInstance {
 public:
  explicit ValueInstance(const value::Value& v) : v_(&v) {}

  value::Kind kind() const { return v_->kind(); }
  bool AsBool() const { return v_->AsBool(); }
  int64_t AsInt() const { return v_->AsInt(); }
  double AsFloat() const { return v_->AsFloat(); }
  std::string_view AsString() const { return v_->AsString(); }
  size_t Size() const { return v_->IsMap() ? v_->AsMap().size() : v_->AsList().size(); }
  ValueInstance Item(size_t i) const { return ValueInstance(v_->AsList()[i]); }
  ValueInstance Key(size_t i) const { return ValueInstance(v_->AsMap()[i].Key); }
  ValueInstance MemberValue(size_t i) const { return ValueInstance(v_->AsMap()[i].Value); }
  bool HasTextKeys() const {
    for (const value::Member& m : v_->AsMap())
      if (!m.Key.IsString()) return false;
    return true;
  }
  std::string_view KeyText(size_t i) const { return v_->AsMap()[i].Key.AsString(); }
  bool KeyIs(size_t i, std::string_view text) const { return KeyText(i) == text; }
  value::Value Copy() const { return *v_; }

 private:
  const value::Value* v_;
};

static_assert(Instance<ValueInstance>);

// The JSON semantics of values.h over any instance type.

inline bool IsNumberKind(value::Kind kind) { return kind == value::Kind::kInt || kind == value::Kind::kFloat; }
inline bool IsContainerKind(value::Kind kind) { return kind == value::Kind::kList || kind == value::Kind::kMap; }

// A number instance as a value (numbers are small and cheap to copy).
template <Instance I>
value::Value NumberOf(const I& number) {
  if (number.kind() == value::Kind::kInt) return number.AsInt();
  return number.AsFloat();
}

// The JSON type of an instance itself (not of its members): a map with a key that
// is not text, or a float that is infinite or not a number, is kInvalid.
template <Instance I>
JSONType TypeOfInstance(const I& v) {
  switch (v.kind()) {
    case value::Kind::kNull: return JSONType::kNull;
    case value::Kind::kBool: return JSONType::kBoolean;
    case value::Kind::kInt: return JSONType::kNumber;
    case value::Kind::kFloat: return std::isfinite(v.AsFloat()) ? JSONType::kNumber : JSONType::kInvalid;
    case value::Kind::kString: return JSONType::kString;
    case value::Kind::kList: return JSONType::kArray;
    case value::Kind::kMap: break;
  }
  return v.HasTextKeys() ? JSONType::kObject : JSONType::kInvalid;
}

// The name of the decoded type of an instance, which tells a value that is no
// JSON value apart from the JSON type it resembles.
template <Instance I>
std::string_view DecodedTypeNameOf(const I& v) {
  if (v.kind() == value::Kind::kFloat) return kFloatTypeName;
  if (v.kind() == value::Kind::kMap) return kMapTypeName;
  return TypeName(TypeOfInstance(v));
}

// JSON equality between two instances of any types: numbers by value (1 equals
// 1.0), lists in order, maps by keys whatever their order.
template <Instance A, Instance B>
bool EqualInstances(const A& a, const B& b) {
  value::Kind kind = a.kind();
  if (IsNumberKind(kind) && IsNumberKind(b.kind())) return CompareNumbers(NumberOf(a), NumberOf(b)) == 0;
  if (kind != b.kind()) return false;
  switch (kind) {
    case value::Kind::kNull: return true;
    case value::Kind::kBool: return a.AsBool() == b.AsBool();
    case value::Kind::kString: return std::string_view(a.AsString()) == std::string_view(b.AsString());
    case value::Kind::kList: {
      size_t size = a.Size();
      if (size != b.Size()) return false;
      for (size_t i = 0; i < size; ++i)
        if (!EqualInstances(a.Item(i), b.Item(i))) return false;
      return true;
    }
    case value::Kind::kMap: {
      size_t size = a.Size();
      if (size != b.Size()) return false;
      for (size_t i = 0; i < size; ++i) {
        bool found = false;
        for (size_t j = 0; j < size; ++j) {
          if (EqualInstances(a.Key(i), b.Key(j))) {
            if (!EqualInstances(a.MemberValue(i), b.MemberValue(j))) return false;
            found = true;
            break;
          }
        }
        if (!found) return false;
      }
      return true;
    }
    default: return false;
  }
}

// A hash consistent with EqualInstances.
template <Instance I>
size_t HashInstance(const I& v) {
  auto mix = [](size_t seed, size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
  };
  switch (v.kind()) {
    case value::Kind::kNull: return 0x51ed27;
    case value::Kind::kBool: return v.AsBool() ? 0x7a11 : 0xfa15e;
    case value::Kind::kInt: return std::hash<int64_t>()(v.AsInt());
    case value::Kind::kFloat: {
      double d = v.AsFloat();
      if (IsIntegral(value::Value(d)) && d >= -9.2e18 && d <= 9.2e18)
        return std::hash<int64_t>()(static_cast<int64_t>(d));
      return std::hash<double>()(d);
    }
    case value::Kind::kString: return std::hash<std::string_view>()(v.AsString());
    case value::Kind::kList: {
      size_t seed = 0x11157;
      for (size_t i = 0; i < v.Size(); ++i) seed = mix(seed, HashInstance(v.Item(i)));
      return seed;
    }
    case value::Kind::kMap: break;
  }
  size_t sum = 0x3a9;  // order-independent: a sum over the members
  for (size_t i = 0; i < v.Size(); ++i) sum += mix(HashInstance(v.Key(i)), HashInstance(v.MemberValue(i)));
  return sum;
}

}  // namespace jsonschema
