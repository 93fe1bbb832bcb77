#pragma once
// Evaluating an instance of any instance type (jsonschema/instance.h) against
// compiled nodes. Included where a schema validates something other than a
// generic value. The evaluator is compiled once per instance type, each in a
// source file of its own: validate.cpp for generic values, validate_node_value.cpp
// for YAML node trees read where they stand. The declarations at the end tell
// every other includer to call those; a new instance type gets such a file and
// such a declaration.
//
// Every evaluation runs in one of two modes. With an error list it records every
// failure; without one it only decides, and stops at the first failure. A valid
// instance is judged in the fast mode alone; an invalid one is judged again to
// record its failures. Subschemas whose failures never reach the tree (`if`,
// `not`, `contains`, the branches of a satisfied `anyOf` or `oneOf`) always run
// in the fast mode.
//
// Annotations follow draft 2020-12: each evaluation of an object or an array
// marks the members it evaluated; a subschema's marks count for its parent only
// when the subschema succeeds, while `properties`, `patternProperties`,
// `additionalProperties`, `items`, `prefixItems` and `contains` mark members
// of their own schema whatever the members' results. `unevaluatedProperties` and
// `unevaluatedItems` apply to the members left unmarked.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "jsonschema/instance.h"
#include "jsonschema/node.h"
#include "jsonschema/schema.h"
#include "jsonschema/uri.h"
#include "jsonschema/values.h"
#include "msg/format.h"
#include "yaml/node_value.h"

namespace jsonschema {

namespace evaluation {

// Bound on nested evaluations; only a $ref cycle that never moves to a member
// (or an instance nested as deep) reaches it.
inline constexpr int kMaxDepth = 1000;

// One step of a keyword or instance path, kept on the stack; an index when
// `index` >= 0, else `name`.
struct Link {
  const Link* parent;
  std::string_view name;
  int64_t index = -1;
};

inline std::vector<const Link*> Steps(const Link* link) {
  std::vector<const Link*> steps;
  for (; link; link = link->parent) steps.push_back(link);
  return {steps.rbegin(), steps.rend()};
}

inline std::string PointerOf(const Link* link) {
  std::string pointer;
  for (const Link* step : Steps(link)) {
    if (step->index >= 0)
      AppendPointerToken(pointer, std::to_string(step->index));
    else
      AppendPointerToken(pointer, step->name);
  }
  return pointer;
}

inline std::vector<std::string> TokensOf(const Link* link) {
  std::vector<std::string> tokens;
  for (const Link* step : Steps(link))
    tokens.push_back(step->index >= 0 ? std::to_string(step->index) : std::string(step->name));
  return tokens;
}

// The members (keys or items) of one instance that evaluation has reached.
class Marks {
 public:
  explicit Marks(size_t size) {
    if (size > 64) words_.assign((size + 63) / 64, 0);
  }
  void Set(size_t i) {
    if (words_.empty())
      small_ |= uint64_t{1} << i;
    else
      words_[i / 64] |= uint64_t{1} << (i % 64);
  }
  void SetAll() { all_ = true; }
  bool Test(size_t i) const {
    if (all_) return true;
    return words_.empty() ? (small_ >> i) & 1 : (words_[i / 64] >> (i % 64)) & 1;
  }
  void Merge(const Marks& other) {
    all_ = all_ || other.all_;
    small_ |= other.small_;
    for (size_t i = 0; i < words_.size() && i < other.words_.size(); ++i) words_[i] |= other.words_[i];
  }

 private:
  uint64_t small_ = 0;
  std::vector<uint64_t> words_;
  bool all_ = false;
};

using Errors = std::vector<Error>;

// Evaluates a value first met here, so first checks that it is a JSON value.
template <Instance I>
bool Eval(const Node& s, const I& v, const Link* kw, const Link* in, Marks* out, Errors* errs, int depth);
// Evaluates a value that an enclosing evaluation has checked already (an
// in-place subschema).
template <Instance I>
bool EvalSame(const Node& s, const I& v, const Link* kw, const Link* in, Marks* out, Errors* errs, int depth);

// One evaluation of a schema object against a value.
template <Instance I>
struct Frame {
  const Node& s;
  const I& v;
  const Link* kw;  // path of keywords to s
  const Link* in;  // path to v
  Errors* errs;    // null: decide only
  Marks* marks;    // members of v evaluated so far, or null when nobody asks
  int depth;

  Error NewError(ErrorKind kind, std::string_view keyword) const {
    Error e;
    e.kind = kind;
    e.keyword_location = PointerOf(kw);
    e.absolute_keyword_location = s.location;
    if (!keyword.empty()) {
      AppendPointerToken(e.keyword_location, keyword);
      AppendPointerToken(e.absolute_keyword_location, keyword);
    }
    e.instance_location = TokensOf(in);
    return e;
  }

  void Report(Error e) const { errs->push_back(std::move(e)); }

  // Applies `sub` to v itself and adds its failures as they are; its marks
  // count when it succeeds.
  bool InPlace(const Node& sub, const Link* sub_kw) const {
    std::optional<Marks> sub_marks;
    if (marks) sub_marks.emplace(v.Size());
    bool ok = EvalSame(sub, v, sub_kw, in, sub_marks ? &*sub_marks : nullptr, errs, depth + 1);
    if (ok && marks) marks->Merge(*sub_marks);
    return ok;
  }

  // Applies `sub` to v itself in the fast mode, gathering its marks into `sub_marks`.
  bool Decide(const Node& sub, const Link* sub_kw, std::optional<Marks>& sub_marks) const {
    if (marks) sub_marks.emplace(v.Size());
    return EvalSame(sub, v, sub_kw, in, sub_marks ? &*sub_marks : nullptr, nullptr, depth + 1);
  }

  // Applies `sub` to v itself, recording its failures as one error: its only
  // failure, or a group of them. Its marks count when it succeeds.
  bool Collect(const Node& sub, const Link* sub_kw, Error& failure) const {
    std::optional<Marks> sub_marks;
    if (marks) sub_marks.emplace(v.Size());
    Errors sub_errs;
    if (EvalSame(sub, v, sub_kw, in, sub_marks ? &*sub_marks : nullptr, &sub_errs, depth + 1)) {
      if (marks) marks->Merge(*sub_marks);
      return true;
    }
    if (sub_errs.size() == 1) {
      failure = std::move(sub_errs[0]);
    } else {
      Frame<I> group{sub, v, sub_kw, in, nullptr, nullptr, depth};
      failure = group.NewError(ErrorKind::kGroup, {});
      failure.causes = std::move(sub_errs);
    }
    return false;
  }

  // Applies `sub` to a member of v.
  bool Member(const Node& sub, const I& member, const Link* sub_kw, const Link* member_in) const {
    return Eval(sub, member, sub_kw, member_in, nullptr, errs, depth + 1);
  }
};

// The found value as errors keep it: a scalar as it is, a container as an empty one.
template <Instance I>
value::Value Found(const I& v) {
  if (v.kind() == value::Kind::kList) return value::List{};
  if (v.kind() == value::Kind::kMap) return value::Map{};
  return v.Copy();
}

template <Instance I>
uint8_t TypeBitsOf(const I& v) {
  switch (v.kind()) {
    case value::Kind::kNull: return kNullBit;
    case value::Kind::kBool: return kBooleanBit;
    case value::Kind::kInt: return kIntegerBit | kNumberBit;
    case value::Kind::kFloat: return IsIntegral(value::Value(v.AsFloat())) ? kIntegerBit | kNumberBit : kNumberBit;
    case value::Kind::kString: return kStringBit;
    case value::Kind::kList: return kArrayBit;
    case value::Kind::kMap: break;
  }
  return kObjectBit;
}

// True when a map (of text keys) has the key.
template <Instance I>
bool HasMember(const I& map, std::string_view key) {
  for (size_t i = 0, size = map.Size(); i < size; ++i)
    if (map.KeyIs(i, key)) return true;
  return false;
}

// ---- keywords for any type ----

template <Instance I>
bool CheckRef(const Frame<I>& f) {
  if (!f.s.ref) return true;
  Link kw{f.kw, "$ref"};
  return f.InPlace(*f.s.ref, &kw);
}

template <Instance I>
bool CheckDynamicRef(const Frame<I>& f) {
  if (!f.s.dynamic_ref) return true;
  Link kw{f.kw, "$dynamicRef"};
  return f.InPlace(*f.s.dynamic_ref, &kw);
}

template <Instance I>
bool CheckType(const Frame<I>& f) {
  if (!f.s.type_bits || (TypeBitsOf(f.v) & f.s.type_bits)) return true;
  if (f.errs) {
    Error e = f.NewError(ErrorKind::kType, "type");
    e.want_types = f.s.type_names;
    e.got_type = TypeName(TypeOfInstance(f.v));
    f.Report(std::move(e));
  }
  return false;
}

template <Instance I>
bool CheckConst(const Frame<I>& f) {
  if (!f.s.const_value || EqualInstances(f.v, ValueInstance(*f.s.const_value))) return true;
  if (f.errs) {
    Error e = f.NewError(ErrorKind::kConst, "const");
    e.got = Found(f.v);
    e.want = f.s.const_value;
    f.Report(std::move(e));
  }
  return false;
}

template <Instance I>
bool CheckEnum(const Frame<I>& f) {
  if (!f.s.enum_values) return true;
  for (const value::Value& allowed : f.s.enum_values->AsList())
    if (EqualInstances(f.v, ValueInstance(allowed))) return true;
  if (f.errs) {
    Error e = f.NewError(ErrorKind::kEnum, "enum");
    e.got = Found(f.v);
    e.want = f.s.enum_values;
    f.Report(std::move(e));
  }
  return false;
}

// ---- numbers ----

template <Instance I>
bool CheckNumber(const Frame<I>& f) {
  if (!IsNumberKind(f.v.kind())) return true;
  const value::Value number = NumberOf(f.v);
  bool ok = true;
  auto limit = [&](const SharedValue& want, ErrorKind kind, std::string_view keyword, auto fails) {
    if (!want || !fails(CompareNumbers(number, *want))) return true;
    ok = false;
    if (f.errs) {
      Error e = f.NewError(kind, keyword);
      e.got = number;
      e.want = want;
      f.Report(std::move(e));
    }
    return f.errs != nullptr;
  };
  if (!limit(f.s.minimum, ErrorKind::kMinimum, "minimum", [](int c) { return c < 0; })) return false;
  if (!limit(f.s.maximum, ErrorKind::kMaximum, "maximum", [](int c) { return c > 0; })) return false;
  if (!limit(f.s.exclusive_minimum, ErrorKind::kExclusiveMinimum, "exclusiveMinimum", [](int c) { return c <= 0; }))
    return false;
  if (!limit(f.s.exclusive_maximum, ErrorKind::kExclusiveMaximum, "exclusiveMaximum", [](int c) { return c >= 0; }))
    return false;
  if (f.s.multiple_of && !IsMultipleOf(number, *f.s.multiple_of)) {
    ok = false;
    if (f.errs) {
      Error e = f.NewError(ErrorKind::kMultipleOf, "multipleOf");
      e.got = number;
      e.want = f.s.multiple_of;
      f.Report(std::move(e));
    }
  }
  return ok;
}

// ---- strings ----

template <Instance I>
bool CheckString(const Frame<I>& f) {
  if (f.v.kind() != value::Kind::kString) return true;
  const std::string_view text = f.v.AsString();
  bool ok = true;
  if (f.s.min_length || f.s.max_length) {
    int64_t length = static_cast<int64_t>(msg::RuneCount(text));
    auto size = [&](const std::optional<int64_t>& want, ErrorKind kind, std::string_view keyword, bool fails) {
      if (!want || !fails) return true;
      ok = false;
      if (f.errs) {
        Error e = f.NewError(kind, keyword);
        e.got_count = length;
        e.want_count = *want;
        f.Report(std::move(e));
      }
      return f.errs != nullptr;
    };
    if (!size(f.s.min_length, ErrorKind::kMinLength, "minLength", f.s.min_length && length < *f.s.min_length))
      return false;
    if (!size(f.s.max_length, ErrorKind::kMaxLength, "maxLength", f.s.max_length && length > *f.s.max_length))
      return false;
  }
  if (f.s.pattern && !RE2::PartialMatch(text, *f.s.pattern)) {
    ok = false;
    if (f.errs) {
      Error e = f.NewError(ErrorKind::kPattern, "pattern");
      e.got = f.v.Copy();
      e.want = f.s.pattern_text;
      f.Report(std::move(e));
    }
  }
  return ok;
}

// ---- objects ----

template <Instance I>
bool CheckSize(const Frame<I>& f, const std::optional<int64_t>& want, ErrorKind kind, std::string_view keyword,
               int64_t got, bool fails) {
  if (!want || !fails) return true;
  if (f.errs) {
    Error e = f.NewError(kind, keyword);
    e.got_count = got;
    e.want_count = *want;
    f.Report(std::move(e));
  }
  return false;
}

template <Instance I>
bool CheckObject(const Frame<I>& f) {
  if (f.v.kind() != value::Kind::kMap) return true;
  const Node& s = f.s;
  const I& map = f.v;
  const size_t members = map.Size();
  const int64_t size = static_cast<int64_t>(members);
  bool ok = true;
  auto keep_going = [&](bool passed) {
    if (!passed) ok = false;
    return passed || f.errs;
  };

  if (!keep_going(CheckSize(f, s.max_properties, ErrorKind::kMaxProperties, "maxProperties", size,
                            s.max_properties && size > *s.max_properties)))
    return false;
  if (!keep_going(CheckSize(f, s.min_properties, ErrorKind::kMinProperties, "minProperties", size,
                            s.min_properties && size < *s.min_properties)))
    return false;

  if (!s.required.empty()) {
    std::vector<std::string> missing;
    for (const std::string& name : s.required) {
      if (HasMember(map, name)) continue;
      if (!f.errs) return false;
      missing.push_back(name);
    }
    if (!missing.empty()) {
      ok = false;
      Error e = f.NewError(ErrorKind::kRequired, "required");
      e.properties = std::move(missing);
      f.Report(std::move(e));
    }
  }

  if (!s.properties.empty() || !s.pattern_properties.empty() || s.additional_properties) {
    std::vector<std::string> rejected;
    Link properties_kw{f.kw, "properties"};
    Link patterns_kw{f.kw, "patternProperties"};
    Link additional_kw{f.kw, "additionalProperties"};
    for (size_t i = 0; i < members; ++i) {
      const std::string_view key = map.KeyText(i);
      const I member = map.MemberValue(i);
      Link member_in{f.in, key};
      bool declared = false;
      if (const Node* sub = s.Property(key)) {
        declared = true;
        if (f.marks) f.marks->Set(i);
        Link kw{&properties_kw, key};
        if (!keep_going(f.Member(*sub, member, &kw, &member_in))) return false;
      }
      for (const PatternNode& p : s.pattern_properties) {
        if (!RE2::PartialMatch(key, *p.regex)) continue;
        declared = true;
        if (f.marks) f.marks->Set(i);
        Link kw{&patterns_kw, p.source};
        if (!keep_going(f.Member(*p.node, member, &kw, &member_in))) return false;
      }
      if (declared || !s.additional_properties) continue;
      if (f.marks) f.marks->Set(i);
      if (s.additional_properties->shape == Node::Shape::kFalse) {
        if (!keep_going(false)) return false;
        rejected.emplace_back(key);
      } else if (!keep_going(f.Member(*s.additional_properties, member, &additional_kw, &member_in))) {
        return false;
      }
    }
    if (!rejected.empty()) {
      Error e = f.NewError(ErrorKind::kAdditionalProperties, "additionalProperties");
      e.properties = std::move(rejected);
      f.Report(std::move(e));
    }
  }

  if (s.property_names) {
    Link kw{f.kw, "propertyNames"};
    for (size_t i = 0; i < members; ++i) {
      Errors sub_errs;
      if (Eval(*s.property_names, map.Key(i), &kw, f.in, nullptr, f.errs ? &sub_errs : nullptr, f.depth + 1)) continue;
      if (!keep_going(false)) return false;
      Error e = f.NewError(ErrorKind::kPropertyNames, "propertyNames");
      e.property = map.KeyText(i);
      e.causes = std::move(sub_errs);
      f.Report(std::move(e));
    }
  }

  for (const DependentRequired& d : s.dependent_required) {
    if (!HasMember(map, d.property)) continue;
    std::vector<std::string> missing;
    for (const std::string& name : d.required)
      if (!HasMember(map, name)) missing.push_back(name);
    if (missing.empty()) continue;
    if (!keep_going(false)) return false;
    Error e = f.NewError(ErrorKind::kDependentRequired, "dependentRequired");
    e.property = d.property;
    e.properties = std::move(missing);
    f.Report(std::move(e));
  }

  if (!s.dependent_schemas.empty()) {
    Link dependent_kw{f.kw, "dependentSchemas"};
    for (const NamedNode& d : s.dependent_schemas) {
      if (!HasMember(map, d.name)) continue;
      Link kw{&dependent_kw, d.name};
      if (!keep_going(f.InPlace(*d.node, &kw))) return false;
    }
  }
  return ok;
}

// ---- arrays ----

// The index of the first item equal to an earlier one, and that earlier one.
template <Instance I>
std::optional<std::pair<size_t, size_t>> FirstDuplicate(const I& list) {
  const size_t size = list.Size();
  std::unordered_multimap<size_t, size_t> seen;
  seen.reserve(size);
  for (size_t j = 0; j < size; ++j) {
    const I item = list.Item(j);
    size_t h = HashInstance(item);
    auto [begin, end] = seen.equal_range(h);
    for (auto it = begin; it != end; ++it)
      if (EqualInstances(list.Item(it->second), item)) return std::pair{it->second, j};
    seen.emplace(h, j);
  }
  return std::nullopt;
}

template <Instance I>
bool CheckArray(const Frame<I>& f) {
  if (f.v.kind() != value::Kind::kList) return true;
  const Node& s = f.s;
  const I& list = f.v;
  const size_t items = list.Size();
  const int64_t size = static_cast<int64_t>(items);
  bool ok = true;
  auto keep_going = [&](bool passed) {
    if (!passed) ok = false;
    return passed || f.errs;
  };

  if (!keep_going(
          CheckSize(f, s.max_items, ErrorKind::kMaxItems, "maxItems", size, s.max_items && size > *s.max_items)))
    return false;
  if (!keep_going(
          CheckSize(f, s.min_items, ErrorKind::kMinItems, "minItems", size, s.min_items && size < *s.min_items)))
    return false;

  if (s.unique_items) {
    if (auto duplicate = FirstDuplicate(list)) {
      if (!keep_going(false)) return false;
      Error e = f.NewError(ErrorKind::kUniqueItems, "uniqueItems");
      e.indexes = {static_cast<int64_t>(duplicate->first), static_cast<int64_t>(duplicate->second)};
      f.Report(std::move(e));
    }
  }

  size_t prefix = std::min(s.prefix_items.size(), items);
  if (!s.prefix_items.empty()) {
    Link prefix_kw{f.kw, "prefixItems"};
    for (size_t i = 0; i < prefix; ++i) {
      if (f.marks) f.marks->Set(i);
      Link kw{&prefix_kw, {}, static_cast<int64_t>(i)};
      Link item_in{f.in, {}, static_cast<int64_t>(i)};
      if (!keep_going(f.Member(*s.prefix_items[i], list.Item(i), &kw, &item_in))) return false;
    }
  }

  if (s.items) {
    Link kw{f.kw, "items"};
    if (f.marks) f.marks->SetAll();
    for (size_t i = prefix; i < items; ++i) {
      Link item_in{f.in, {}, static_cast<int64_t>(i)};
      if (!keep_going(f.Member(*s.items, list.Item(i), &kw, &item_in))) return false;
    }
  }

  if (s.contains) {
    Link kw{f.kw, "contains"};
    int64_t matched = 0;
    for (size_t i = 0; i < items; ++i) {
      Link item_in{f.in, {}, static_cast<int64_t>(i)};
      if (!Eval(*s.contains, list.Item(i), &kw, &item_in, nullptr, nullptr, f.depth + 1)) continue;
      ++matched;
      if (f.marks) f.marks->Set(i);
    }
    int64_t min = s.min_contains.value_or(1);
    if (matched < min) {
      if (!keep_going(false)) return false;
      if (s.min_contains) {
        Error e = f.NewError(ErrorKind::kMinContains, "minContains");
        e.got_count = matched;
        e.want_count = min;
        f.Report(std::move(e));
      } else {
        f.Report(f.NewError(ErrorKind::kContains, "contains"));
      }
    }
    if (s.max_contains && matched > *s.max_contains) {
      if (!keep_going(false)) return false;
      Error e = f.NewError(ErrorKind::kMaxContains, "maxContains");
      e.got_count = matched;
      e.want_count = *s.max_contains;
      f.Report(std::move(e));
    }
  }
  return ok;
}

// ---- applicators ----

template <Instance I>
bool CheckAllOf(const Frame<I>& f) {
  if (f.s.all_of.empty()) return true;
  Link all_kw{f.kw, "allOf"};
  Errors failures;
  for (size_t i = 0; i < f.s.all_of.size(); ++i) {
    Link kw{&all_kw, {}, static_cast<int64_t>(i)};
    const Node& member = *f.s.all_of[i];
    if (!f.errs) {
      if (!f.InPlace(member, &kw)) return false;
      continue;
    }
    Error failure;
    if (!f.Collect(member, &kw, failure)) failures.push_back(std::move(failure));
  }
  if (failures.empty()) return true;
  Error e = f.NewError(ErrorKind::kAllOf, "allOf");
  e.causes = std::move(failures);
  f.Report(std::move(e));
  return false;
}

template <Instance I>
bool CheckAnyOf(const Frame<I>& f) {
  if (f.s.any_of.empty()) return true;
  Link any_kw{f.kw, "anyOf"};
  bool matched = false;
  for (size_t i = 0; i < f.s.any_of.size(); ++i) {
    Link kw{&any_kw, {}, static_cast<int64_t>(i)};
    std::optional<Marks> sub_marks;
    if (!f.Decide(*f.s.any_of[i], &kw, sub_marks)) continue;
    matched = true;
    if (!f.marks) break;  // no annotations wanted: the first match decides
    f.marks->Merge(*sub_marks);
  }
  if (matched) return true;
  if (!f.errs) return false;
  Error e = f.NewError(ErrorKind::kAnyOf, "anyOf");
  for (size_t i = 0; i < f.s.any_of.size(); ++i) {
    Link kw{&any_kw, {}, static_cast<int64_t>(i)};
    Error failure;
    f.Collect(*f.s.any_of[i], &kw, failure);
    e.causes.push_back(std::move(failure));
  }
  f.Report(std::move(e));
  return false;
}

template <Instance I>
bool CheckOneOf(const Frame<I>& f) {
  if (f.s.one_of.empty()) return true;
  Link one_kw{f.kw, "oneOf"};
  std::vector<int64_t> matched;
  std::optional<Marks> winner;
  for (size_t i = 0; i < f.s.one_of.size() && matched.size() < 2; ++i) {
    Link kw{&one_kw, {}, static_cast<int64_t>(i)};
    std::optional<Marks> sub_marks;
    if (!f.Decide(*f.s.one_of[i], &kw, sub_marks)) continue;
    matched.push_back(static_cast<int64_t>(i));
    winner = std::move(sub_marks);
  }
  if (matched.size() == 1) {
    if (f.marks) f.marks->Merge(*winner);
    return true;
  }
  if (!f.errs) return false;
  Error e = f.NewError(ErrorKind::kOneOf, "oneOf");
  if (matched.empty()) {
    for (size_t i = 0; i < f.s.one_of.size(); ++i) {
      Link kw{&one_kw, {}, static_cast<int64_t>(i)};
      Error failure;
      f.Collect(*f.s.one_of[i], &kw, failure);
      e.causes.push_back(std::move(failure));
    }
  } else {
    e.indexes = std::move(matched);
  }
  f.Report(std::move(e));
  return false;
}

template <Instance I>
bool CheckNot(const Frame<I>& f) {
  if (!f.s.not_schema) return true;
  Link kw{f.kw, "not"};
  if (!EvalSame(*f.s.not_schema, f.v, &kw, f.in, nullptr, nullptr, f.depth + 1)) return true;
  if (f.errs) f.Report(f.NewError(ErrorKind::kNot, "not"));
  return false;
}

template <Instance I>
bool CheckIfThenElse(const Frame<I>& f) {
  const Node& s = f.s;
  if (!s.if_schema) return true;
  if (!s.then_schema && !s.else_schema && !f.marks) return true;  // `if` alone only annotates
  Link if_kw{f.kw, "if"};
  std::optional<Marks> if_marks;
  bool condition = f.Decide(*s.if_schema, &if_kw, if_marks);
  if (condition && f.marks) f.marks->Merge(*if_marks);
  const Node* branch = condition ? s.then_schema : s.else_schema;
  if (!branch) return true;
  Link kw{f.kw, condition ? "then" : "else"};
  return f.InPlace(*branch, &kw);
}

template <Instance I>
bool CheckUnevaluatedProperties(const Frame<I>& f) {
  if (!f.s.unevaluated_properties || f.v.kind() != value::Kind::kMap) return true;
  const I& map = f.v;
  Link kw{f.kw, "unevaluatedProperties"};
  bool ok = true;
  for (size_t i = 0, size = map.Size(); i < size; ++i) {
    if (f.marks->Test(i)) continue;
    Link member_in{f.in, map.KeyText(i)};
    if (!f.Member(*f.s.unevaluated_properties, map.MemberValue(i), &kw, &member_in)) {
      ok = false;
      if (!f.errs) return false;
    }
    f.marks->Set(i);
  }
  return ok;
}

template <Instance I>
bool CheckUnevaluatedItems(const Frame<I>& f) {
  if (!f.s.unevaluated_items || f.v.kind() != value::Kind::kList) return true;
  const I& list = f.v;
  Link kw{f.kw, "unevaluatedItems"};
  bool ok = true;
  for (size_t i = 0, size = list.Size(); i < size; ++i) {
    if (f.marks->Test(i)) continue;
    Link item_in{f.in, {}, static_cast<int64_t>(i)};
    if (!f.Member(*f.s.unevaluated_items, list.Item(i), &kw, &item_in)) {
      ok = false;
      if (!f.errs) return false;
    }
  }
  f.marks->SetAll();
  return ok;
}

template <Instance I>
using Check = bool (*)(const Frame<I>&);

// The order in which keywords are judged, and so the order of their failures;
// the unevaluated keywords come last, after every keyword that marks members.
// Entry i judges the group of CheckBit 1 << i.
template <Instance I>
constexpr Check<I> kChecks[] = {
    CheckRef<I>,
    CheckDynamicRef<I>,
    CheckType<I>,
    CheckConst<I>,
    CheckEnum<I>,
    CheckNumber<I>,
    CheckString<I>,
    CheckObject<I>,
    CheckArray<I>,
    CheckAllOf<I>,
    CheckAnyOf<I>,
    CheckOneOf<I>,
    CheckNot<I>,
    CheckIfThenElse<I>,
    CheckUnevaluatedProperties<I>,
    CheckUnevaluatedItems<I>,
};
static_assert(std::size(kChecks<ValueInstance>) == 16 && kUnevaluatedItemsCheck == 1u << 15);

template <Instance I>
bool Eval(const Node& s, const I& v, const Link* kw, const Link* in, Marks* out, Errors* errs, int depth) {
  if (s.shape == Node::Shape::kObject && TypeOfInstance(v) == JSONType::kInvalid) {
    if (errs) {
      Frame<I> f{s, v, kw, in, errs, nullptr, depth};
      Error e = f.NewError(ErrorKind::kInvalidJSONType, {});
      e.got_type = DecodedTypeNameOf(v);
      f.Report(std::move(e));
    }
    return false;
  }
  return EvalSame(s, v, kw, in, out, errs, depth);
}

template <Instance I>
bool EvalSame(const Node& s, const I& v, const Link* kw, const Link* in, Marks* out, Errors* errs, int depth) {
  if (s.shape == Node::Shape::kTrue) return true;
  Frame<I> f{s, v, kw, in, errs, nullptr, depth};
  if (s.shape == Node::Shape::kFalse) {
    if (errs) f.Report(f.NewError(ErrorKind::kFalseSchema, {}));
    return false;
  }
  if (depth > kMaxDepth) {
    if (errs) {
      Error e = f.NewError(ErrorKind::kTooDeep, {});
      e.want_count = kMaxDepth;
      f.Report(std::move(e));
    }
    return false;
  }
  std::optional<Marks> marks;
  if ((out || s.needs_annotations) && IsContainerKind(v.kind())) marks.emplace(v.Size());
  f.marks = marks ? &*marks : nullptr;

  bool ok = true;
  for (uint32_t pending = s.checks; pending; pending &= pending - 1) {
    if (kChecks<I>[__builtin_ctz(pending)](f)) continue;
    ok = false;
    if (!errs) return false;
  }
  if (ok && out && marks) out->Merge(*marks);
  return ok;
}

}  // namespace evaluation

template <Instance I>
bool IsValidAgainst(const Node& root, const I& instance) {
  return evaluation::Eval(root, instance, nullptr, nullptr, nullptr, nullptr, 0);
}

template <Instance I>
std::optional<Error> ValidateAgainst(const Node& root, const I& instance) {
  if (IsValidAgainst(root, instance)) return std::nullopt;
  evaluation::Errors errs;
  evaluation::Eval(root, instance, nullptr, nullptr, nullptr, &errs, 0);
  Error e;
  e.kind = ErrorKind::kSchema;
  e.absolute_keyword_location = root.location;
  e.causes = std::move(errs);
  return e;
}

template <Instance I>
std::optional<Error> Schema::Validate(const I& instance) const {
  return ValidateAgainst(*root_, instance);
}

template <Instance I>
bool Schema::IsValid(const I& instance) const {
  return IsValidAgainst(*root_, instance);
}

extern template std::optional<Error> Schema::Validate(const ValueInstance&) const;
extern template bool Schema::IsValid(const ValueInstance&) const;
extern template std::optional<Error> Schema::Validate(const yaml::NodeValue&) const;
extern template bool Schema::IsValid(const yaml::NodeValue&) const;

}  // namespace jsonschema
