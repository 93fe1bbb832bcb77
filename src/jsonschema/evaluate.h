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
#include <utility>
#include <vector>

#include <absl/container/flat_hash_set.h>
#include <absl/hash/hash.h>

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
  const Link* Parent;
  std::string_view Name;
  int64_t Index = -1;
};

inline std::vector<const Link*> Steps(const Link* link) {
  std::vector<const Link*> steps;
  for (; link; link = link->Parent) steps.push_back(link);
  return {steps.rbegin(), steps.rend()};
}

inline std::string PointerOf(const Link* link) {
  std::string pointer;
  for (const Link* step : Steps(link)) {
    if (step->Index >= 0)
      AppendPointerToken(pointer, std::to_string(step->Index));
    else
      AppendPointerToken(pointer, step->Name);
  }
  return pointer;
}

inline std::vector<std::string> TokensOf(const Link* link) {
  std::vector<std::string> tokens;
  for (const Link* step : Steps(link))
    tokens.push_back(step->Index >= 0 ? std::to_string(step->Index) : std::string(step->Name));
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

// Where an evaluation's failures go: kept in a list, or, for the failures of
// the root schema when the caller takes them one by one, handed to the caller's
// sink as each is found (so the failures of a document with very many need not
// be held all at once).
class Errors {
 public:
  Errors() = default;
  explicit Errors(const FailureSink& sink) : sink_(&sink) {}

  void Add(Error e) {
    if (sink_)
      (*sink_)(e);
    else
      list_.push_back(std::move(e));
  }

  // The failures kept so far, taken out; none when they went to a sink.
  std::vector<Error> Take() { return std::move(list_); }

 private:
  std::vector<Error> list_;
  const FailureSink* sink_ = nullptr;
};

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
  const Node& S;
  const I& V;
  const Link* Kw;                // path of keywords to s
  const Link* In;                // path to v
  Errors* Errs;                  // null: decide only
  evaluation::Marks* Evaluated;  // members of v evaluated so far, or null when nobody asks
  int Depth;

  Error NewError(ErrorKind kind, std::string_view keyword) const {
    Error e;
    e.Kind = kind;
    e.KeywordLocation = PointerOf(Kw);
    e.AbsoluteKeywordLocation = S.Location;
    if (!keyword.empty()) {
      AppendPointerToken(e.KeywordLocation, keyword);
      AppendPointerToken(e.AbsoluteKeywordLocation, keyword);
    }
    e.InstanceLocation = TokensOf(In);
    return e;
  }

  void Report(Error e) const { Errs->Add(std::move(e)); }

  // Applies `sub` to v itself and adds its failures as they are; its marks
  // count when it succeeds.
  bool InPlace(const Node& sub, const Link* subKw) const {
    std::optional<Marks> subMarks;
    if (Evaluated) subMarks.emplace(V.Size());
    bool ok = EvalSame(sub, V, subKw, In, subMarks ? &*subMarks : nullptr, Errs, Depth + 1);
    if (ok && Evaluated) Evaluated->Merge(*subMarks);
    return ok;
  }

  // Applies `sub` to v itself in the fast mode, gathering its marks into `sub_marks`.
  bool Decide(const Node& sub, const Link* subKw, std::optional<Marks>& subMarks) const {
    if (Evaluated) subMarks.emplace(V.Size());
    return EvalSame(sub, V, subKw, In, subMarks ? &*subMarks : nullptr, nullptr, Depth + 1);
  }

  // Applies `sub` to v itself, recording its failures as one error: its only
  // failure, or a group of them. Its marks count when it succeeds.
  bool Collect(const Node& sub, const Link* subKw, Error& failure) const {
    std::optional<Marks> subMarks;
    if (Evaluated) subMarks.emplace(V.Size());
    Errors collected;
    if (EvalSame(sub, V, subKw, In, subMarks ? &*subMarks : nullptr, &collected, Depth + 1)) {
      if (Evaluated) Evaluated->Merge(*subMarks);
      return true;
    }
    std::vector<Error> subErrs = collected.Take();
    if (subErrs.size() == 1) {
      failure = std::move(subErrs[0]);
    } else {
      Frame<I> group{sub, V, subKw, In, nullptr, nullptr, Depth};
      failure = group.NewError(ErrorKind::kGroup, {});
      failure.Causes = std::move(subErrs);
    }
    return false;
  }

  // Applies `sub` to a member of v.
  bool Member(const Node& sub, const I& member, const Link* subKw, const Link* memberIn) const {
    return Eval(sub, member, subKw, memberIn, nullptr, Errs, Depth + 1);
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
  if (!f.S.Ref) return true;
  Link kw{f.Kw, "$ref"};
  return f.InPlace(*f.S.Ref, &kw);
}

template <Instance I>
bool CheckDynamicRef(const Frame<I>& f) {
  if (!f.S.DynamicRef) return true;
  Link kw{f.Kw, "$dynamicRef"};
  return f.InPlace(*f.S.DynamicRef, &kw);
}

template <Instance I>
bool CheckType(const Frame<I>& f) {
  if (!f.S.TypeBits || (TypeBitsOf(f.V) & f.S.TypeBits)) return true;
  if (f.Errs) {
    Error e = f.NewError(ErrorKind::kType, "type");
    e.WantTypes = f.S.TypeNames;
    e.GotType = TypeName(TypeOfInstance(f.V));
    f.Report(std::move(e));
  }
  return false;
}

template <Instance I>
bool CheckConst(const Frame<I>& f) {
  if (!f.S.ConstValue || EqualInstances(f.V, ValueInstance(*f.S.ConstValue))) return true;
  if (f.Errs) {
    Error e = f.NewError(ErrorKind::kConst, "const");
    e.Got = Found(f.V);
    e.Want = f.S.ConstValue;
    f.Report(std::move(e));
  }
  return false;
}

template <Instance I>
bool CheckEnum(const Frame<I>& f) {
  if (!f.S.EnumValues) return true;
  for (const value::Value& allowed : f.S.EnumValues->AsList())
    if (EqualInstances(f.V, ValueInstance(allowed))) return true;
  if (f.Errs) {
    Error e = f.NewError(ErrorKind::kEnum, "enum");
    e.Got = Found(f.V);
    e.Want = f.S.EnumValues;
    f.Report(std::move(e));
  }
  return false;
}

// ---- numbers ----

template <Instance I>
bool CheckNumber(const Frame<I>& f) {
  if (!IsNumberKind(f.V.kind())) return true;
  const value::Value number = NumberOf(f.V);
  bool ok = true;
  auto limit = [&](const SharedValue& want, ErrorKind kind, std::string_view keyword, auto fails) {
    if (!want || !fails(CompareNumbers(number, *want))) return true;
    ok = false;
    if (f.Errs) {
      Error e = f.NewError(kind, keyword);
      e.Got = number;
      e.Want = want;
      f.Report(std::move(e));
    }
    return f.Errs != nullptr;
  };
  if (!limit(f.S.Minimum, ErrorKind::kMinimum, "minimum", [](int c) { return c < 0; })) return false;
  if (!limit(f.S.Maximum, ErrorKind::kMaximum, "maximum", [](int c) { return c > 0; })) return false;
  if (!limit(f.S.ExclusiveMinimum, ErrorKind::kExclusiveMinimum, "exclusiveMinimum", [](int c) { return c <= 0; }))
    return false;
  if (!limit(f.S.ExclusiveMaximum, ErrorKind::kExclusiveMaximum, "exclusiveMaximum", [](int c) { return c >= 0; }))
    return false;
  if (f.S.MultipleOf && !IsMultipleOf(number, *f.S.MultipleOf)) {
    ok = false;
    if (f.Errs) {
      Error e = f.NewError(ErrorKind::kMultipleOf, "multipleOf");
      e.Got = number;
      e.Want = f.S.MultipleOf;
      f.Report(std::move(e));
    }
  }
  return ok;
}

// ---- strings ----

template <Instance I>
bool CheckString(const Frame<I>& f) {
  if (f.V.kind() != value::Kind::kString) return true;
  const std::string_view text = f.V.AsString();
  bool ok = true;
  if (f.S.MinLength || f.S.MaxLength) {
    int64_t length = static_cast<int64_t>(msg::RuneCount(text));
    auto size = [&](const std::optional<int64_t>& want, ErrorKind kind, std::string_view keyword, bool fails) {
      if (!want || !fails) return true;
      ok = false;
      if (f.Errs) {
        Error e = f.NewError(kind, keyword);
        e.GotCount = length;
        e.WantCount = *want;
        f.Report(std::move(e));
      }
      return f.Errs != nullptr;
    };
    if (!size(f.S.MinLength, ErrorKind::kMinLength, "minLength", f.S.MinLength && length < *f.S.MinLength))
      return false;
    if (!size(f.S.MaxLength, ErrorKind::kMaxLength, "maxLength", f.S.MaxLength && length > *f.S.MaxLength))
      return false;
  }
  if (f.S.Pattern && !f.S.Pattern->PartialMatch(text)) {
    ok = false;
    if (f.Errs) {
      Error e = f.NewError(ErrorKind::kPattern, "pattern");
      e.Got = f.V.Copy();
      e.Want = f.S.PatternText;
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
  if (f.Errs) {
    Error e = f.NewError(kind, keyword);
    e.GotCount = got;
    e.WantCount = *want;
    f.Report(std::move(e));
  }
  return false;
}

template <Instance I>
bool CheckObject(const Frame<I>& f) {
  if (f.V.kind() != value::Kind::kMap) return true;
  const Node& s = f.S;
  const I& map = f.V;
  const size_t members = map.Size();
  const int64_t size = static_cast<int64_t>(members);
  bool ok = true;
  auto keepGoing = [&](bool passed) {
    if (!passed) ok = false;
    return passed || f.Errs;
  };

  if (!keepGoing(CheckSize(f, s.MaxProperties, ErrorKind::kMaxProperties, "maxProperties", size,
                           s.MaxProperties && size > *s.MaxProperties)))
    return false;
  if (!keepGoing(CheckSize(f, s.MinProperties, ErrorKind::kMinProperties, "minProperties", size,
                           s.MinProperties && size < *s.MinProperties)))
    return false;

  if (!s.Required.empty()) {
    std::vector<std::string> missing;
    for (const std::string& name : s.Required) {
      if (HasMember(map, name)) continue;
      if (!f.Errs) return false;
      missing.push_back(name);
    }
    if (!missing.empty()) {
      ok = false;
      Error e = f.NewError(ErrorKind::kRequired, "required");
      e.Properties = std::move(missing);
      f.Report(std::move(e));
    }
  }

  if (!s.Properties.empty() || !s.PatternProperties.empty() || s.AdditionalProperties) {
    std::vector<std::string> rejected;
    Link propertiesKw{f.Kw, "properties"};
    Link patternsKw{f.Kw, "patternProperties"};
    Link additionalKw{f.Kw, "additionalProperties"};
    for (size_t i = 0; i < members; ++i) {
      const std::string_view key = map.KeyText(i);
      // Read only for a member some subschema applies to: reading a mapping
      // looks at all its keys, and most members of most objects are passed over
      // (an `if` on the kind alone meets every member of the document).
      auto member = [&] { return map.MemberValue(i); };
      Link memberIn{f.In, key};
      bool declared = false;
      if (const Node* sub = s.Property(key)) {
        declared = true;
        if (f.Evaluated) f.Evaluated->Set(i);
        Link kw{&propertiesKw, key};
        if (!keepGoing(f.Member(*sub, member(), &kw, &memberIn))) return false;
      }
      for (const PatternNode& p : s.PatternProperties) {
        if (!p.Regex->PartialMatch(key)) continue;
        declared = true;
        if (f.Evaluated) f.Evaluated->Set(i);
        Link kw{&patternsKw, p.Source};
        if (!keepGoing(f.Member(*p.Node, member(), &kw, &memberIn))) return false;
      }
      if (declared || !s.AdditionalProperties) continue;
      if (f.Evaluated) f.Evaluated->Set(i);
      if (s.AdditionalProperties->Shape == Node::Shape::kFalse) {
        if (!keepGoing(false)) return false;
        rejected.emplace_back(key);
      } else if (!keepGoing(f.Member(*s.AdditionalProperties, member(), &additionalKw, &memberIn))) {
        return false;
      }
    }
    if (!rejected.empty()) {
      Error e = f.NewError(ErrorKind::kAdditionalProperties, "additionalProperties");
      e.Properties = std::move(rejected);
      f.Report(std::move(e));
    }
  }

  if (s.PropertyNames) {
    Link kw{f.Kw, "propertyNames"};
    for (size_t i = 0; i < members; ++i) {
      Errors subErrs;
      if (Eval(*s.PropertyNames, map.Key(i), &kw, f.In, nullptr, f.Errs ? &subErrs : nullptr, f.Depth + 1)) continue;
      if (!keepGoing(false)) return false;
      Error e = f.NewError(ErrorKind::kPropertyNames, "propertyNames");
      e.Property = map.KeyText(i);
      e.Causes = subErrs.Take();
      f.Report(std::move(e));
    }
  }

  for (const DependentRequired& d : s.DependentRequired) {
    if (!HasMember(map, d.Property)) continue;
    std::vector<std::string> missing;
    for (const std::string& name : d.Required)
      if (!HasMember(map, name)) missing.push_back(name);
    if (missing.empty()) continue;
    if (!keepGoing(false)) return false;
    Error e = f.NewError(ErrorKind::kDependentRequired, "dependentRequired");
    e.Property = d.Property;
    e.Properties = std::move(missing);
    f.Report(std::move(e));
  }

  if (!s.DependentSchemas.empty()) {
    Link dependentKw{f.Kw, "dependentSchemas"};
    for (const NamedNode& d : s.DependentSchemas) {
      if (!HasMember(map, d.Name)) continue;
      Link kw{&dependentKw, d.Name};
      if (!keepGoing(f.InPlace(*d.Node, &kw))) return false;
    }
  }
  return ok;
}

// ---- arrays ----

// The index of the first item equal to an earlier one, and that earlier one.
template <Instance I>
std::optional<std::pair<size_t, size_t>> FirstDuplicate(const I& list) {
  // The items met so far, each with its hash, kept once per value. Before the
  // first duplicate the items are all distinct, so an item equals at most one.
  struct Seen {
    size_t Hash;
    size_t Index;
  };
  struct SeenHash {
    size_t operator()(const Seen& seen) const { return absl::HashOf(seen.Hash); }
  };
  struct SeenEqual {
    const I* List;
    bool operator()(const Seen& a, const Seen& b) const {
      return a.Hash == b.Hash && EqualInstances(List->Item(a.Index), List->Item(b.Index));
    }
  };
  const size_t size = list.Size();
  absl::flat_hash_set<Seen, SeenHash, SeenEqual> seen(size, SeenHash{}, SeenEqual{&list});
  for (size_t j = 0; j < size; ++j) {
    auto [first, added] = seen.insert(Seen{HashInstance(list.Item(j)), j});
    if (!added) return std::pair{first->Index, j};
  }
  return std::nullopt;
}

template <Instance I>
bool CheckArray(const Frame<I>& f) {
  if (f.V.kind() != value::Kind::kList) return true;
  const Node& s = f.S;
  const I& list = f.V;
  const size_t items = list.Size();
  const int64_t size = static_cast<int64_t>(items);
  bool ok = true;
  auto keepGoing = [&](bool passed) {
    if (!passed) ok = false;
    return passed || f.Errs;
  };

  if (!keepGoing(CheckSize(f, s.MaxItems, ErrorKind::kMaxItems, "maxItems", size, s.MaxItems && size > *s.MaxItems)))
    return false;
  if (!keepGoing(CheckSize(f, s.MinItems, ErrorKind::kMinItems, "minItems", size, s.MinItems && size < *s.MinItems)))
    return false;

  if (s.UniqueItems) {
    if (auto duplicate = FirstDuplicate(list)) {
      if (!keepGoing(false)) return false;
      Error e = f.NewError(ErrorKind::kUniqueItems, "uniqueItems");
      e.Indexes = {static_cast<int64_t>(duplicate->first), static_cast<int64_t>(duplicate->second)};
      f.Report(std::move(e));
    }
  }

  size_t prefix = std::min(s.PrefixItems.size(), items);
  if (!s.PrefixItems.empty()) {
    Link prefixKw{f.Kw, "prefixItems"};
    for (size_t i = 0; i < prefix; ++i) {
      if (f.Evaluated) f.Evaluated->Set(i);
      Link kw{&prefixKw, {}, static_cast<int64_t>(i)};
      Link itemIn{f.In, {}, static_cast<int64_t>(i)};
      if (!keepGoing(f.Member(*s.PrefixItems[i], list.Item(i), &kw, &itemIn))) return false;
    }
  }

  if (s.Items) {
    Link kw{f.Kw, "items"};
    if (f.Evaluated) f.Evaluated->SetAll();
    for (size_t i = prefix; i < items; ++i) {
      Link itemIn{f.In, {}, static_cast<int64_t>(i)};
      if (!keepGoing(f.Member(*s.Items, list.Item(i), &kw, &itemIn))) return false;
    }
  }

  if (s.Contains) {
    Link kw{f.Kw, "contains"};
    int64_t matched = 0;
    for (size_t i = 0; i < items; ++i) {
      Link itemIn{f.In, {}, static_cast<int64_t>(i)};
      if (!Eval(*s.Contains, list.Item(i), &kw, &itemIn, nullptr, nullptr, f.Depth + 1)) continue;
      ++matched;
      if (f.Evaluated) f.Evaluated->Set(i);
    }
    int64_t min = s.MinContains.value_or(1);
    if (matched < min) {
      if (!keepGoing(false)) return false;
      if (s.MinContains) {
        Error e = f.NewError(ErrorKind::kMinContains, "minContains");
        e.GotCount = matched;
        e.WantCount = min;
        f.Report(std::move(e));
      } else {
        f.Report(f.NewError(ErrorKind::kContains, "contains"));
      }
    }
    if (s.MaxContains && matched > *s.MaxContains) {
      if (!keepGoing(false)) return false;
      Error e = f.NewError(ErrorKind::kMaxContains, "maxContains");
      e.GotCount = matched;
      e.WantCount = *s.MaxContains;
      f.Report(std::move(e));
    }
  }
  return ok;
}

// ---- applicators ----

// When deciding a map against a node with an AllOfSwitch: the text of the
// switch property, when the map has it once and it is a text. A member whose
// `if` asks for another text cannot hold it (the `if` fails, and a member of
// that form then passes and marks nothing), so deciding passes it over. Not
// used where the members' depth could reach the bound, where evaluating them
// would fail.
template <Instance I>
std::optional<std::string_view> SwitchText(const Frame<I>& f) {
  // How far below the allOf a member's `if` reads the property: the member,
  // its `if`, the property's const.
  constexpr int kCaseDepth = 3;
  if (f.Errs || f.S.AllOfCases.empty() || f.V.kind() != value::Kind::kMap || f.Depth + kCaseDepth > kMaxDepth)
    return std::nullopt;
  std::optional<std::string_view> text;
  for (size_t i = 0, size = f.V.Size(); i < size; ++i) {
    if (!f.V.KeyIs(i, f.S.AllOfSwitch)) continue;
    const I member = f.V.MemberValue(i);
    if (text || member.kind() != value::Kind::kString) return std::nullopt;
    text = member.AsString();
  }
  return text;
}

template <Instance I>
bool CheckAllOf(const Frame<I>& f) {
  if (f.S.AllOf.empty()) return true;
  Link allKw{f.Kw, "allOf"};
  std::vector<Error> failures;
  const std::optional<std::string_view> switchText = SwitchText(f);
  for (size_t i = 0; i < f.S.AllOf.size(); ++i) {
    Link kw{&allKw, {}, static_cast<int64_t>(i)};
    const Node& member = *f.S.AllOf[i];
    if (!f.Errs) {
      if (switchText && f.S.AllOfCases[i] && *f.S.AllOfCases[i] != *switchText) continue;
      if (!f.InPlace(member, &kw)) return false;
      continue;
    }
    Error failure;
    if (!f.Collect(member, &kw, failure)) failures.push_back(std::move(failure));
  }
  if (failures.empty()) return true;
  Error e = f.NewError(ErrorKind::kAllOf, "allOf");
  e.Causes = std::move(failures);
  f.Report(std::move(e));
  return false;
}

template <Instance I>
bool CheckAnyOf(const Frame<I>& f) {
  if (f.S.AnyOf.empty()) return true;
  Link anyKw{f.Kw, "anyOf"};
  bool matched = false;
  for (size_t i = 0; i < f.S.AnyOf.size(); ++i) {
    Link kw{&anyKw, {}, static_cast<int64_t>(i)};
    std::optional<Marks> subMarks;
    if (!f.Decide(*f.S.AnyOf[i], &kw, subMarks)) continue;
    matched = true;
    if (!f.Evaluated) break;  // no annotations wanted: the first match decides
    f.Evaluated->Merge(*subMarks);
  }
  if (matched) return true;
  if (!f.Errs) return false;
  Error e = f.NewError(ErrorKind::kAnyOf, "anyOf");
  for (size_t i = 0; i < f.S.AnyOf.size(); ++i) {
    Link kw{&anyKw, {}, static_cast<int64_t>(i)};
    Error failure;
    f.Collect(*f.S.AnyOf[i], &kw, failure);
    e.Causes.push_back(std::move(failure));
  }
  f.Report(std::move(e));
  return false;
}

template <Instance I>
bool CheckOneOf(const Frame<I>& f) {
  if (f.S.OneOf.empty()) return true;
  Link oneKw{f.Kw, "oneOf"};
  std::vector<int64_t> matched;
  std::optional<Marks> winner;
  for (size_t i = 0; i < f.S.OneOf.size() && matched.size() < 2; ++i) {
    Link kw{&oneKw, {}, static_cast<int64_t>(i)};
    std::optional<Marks> subMarks;
    if (!f.Decide(*f.S.OneOf[i], &kw, subMarks)) continue;
    matched.push_back(static_cast<int64_t>(i));
    winner = std::move(subMarks);
  }
  if (matched.size() == 1) {
    if (f.Evaluated) f.Evaluated->Merge(*winner);
    return true;
  }
  if (!f.Errs) return false;
  Error e = f.NewError(ErrorKind::kOneOf, "oneOf");
  if (matched.empty()) {
    for (size_t i = 0; i < f.S.OneOf.size(); ++i) {
      Link kw{&oneKw, {}, static_cast<int64_t>(i)};
      Error failure;
      f.Collect(*f.S.OneOf[i], &kw, failure);
      e.Causes.push_back(std::move(failure));
    }
  } else {
    e.Indexes = std::move(matched);
  }
  f.Report(std::move(e));
  return false;
}

template <Instance I>
bool CheckNot(const Frame<I>& f) {
  if (!f.S.NotSchema) return true;
  Link kw{f.Kw, "not"};
  if (!EvalSame(*f.S.NotSchema, f.V, &kw, f.In, nullptr, nullptr, f.Depth + 1)) return true;
  if (f.Errs) f.Report(f.NewError(ErrorKind::kNot, "not"));
  return false;
}

// Decides a node with a ConstMember as its object keywords would: not an
// object passes; else the member must be there and every member of that name
// equal the constant, and those members are marked.
template <Instance I>
bool DecideConstMember(const Frame<I>& f) {
  if (f.V.kind() != value::Kind::kMap) return true;
  const NamedNode& named = *f.S.ConstMember;
  bool found = false;
  for (size_t i = 0, size = f.V.Size(); i < size; ++i) {
    if (!f.V.KeyIs(i, named.Name)) continue;
    found = true;
    if (f.Evaluated) f.Evaluated->Set(i);
    if (!Eval(*named.Node, f.V.MemberValue(i), nullptr, nullptr, nullptr, nullptr, f.Depth + 1)) return false;
  }
  return found;
}

template <Instance I>
bool CheckIfThenElse(const Frame<I>& f) {
  const Node& s = f.S;
  if (!s.IfSchema) return true;
  if (!s.ThenSchema && !s.ElseSchema && !f.Evaluated) return true;  // `if` alone only annotates
  Link ifKw{f.Kw, "if"};
  std::optional<Marks> ifMarks;
  bool condition = f.Decide(*s.IfSchema, &ifKw, ifMarks);
  if (condition && f.Evaluated) f.Evaluated->Merge(*ifMarks);
  const Node* branch = condition ? s.ThenSchema : s.ElseSchema;
  if (!branch) return true;
  Link kw{f.Kw, condition ? "then" : "else"};
  return f.InPlace(*branch, &kw);
}

template <Instance I>
bool CheckUnevaluatedProperties(const Frame<I>& f) {
  if (!f.S.UnevaluatedProperties || f.V.kind() != value::Kind::kMap) return true;
  const I& map = f.V;
  Link kw{f.Kw, "unevaluatedProperties"};
  bool ok = true;
  for (size_t i = 0, size = map.Size(); i < size; ++i) {
    if (f.Evaluated->Test(i)) continue;
    Link memberIn{f.In, map.KeyText(i)};
    if (!f.Member(*f.S.UnevaluatedProperties, map.MemberValue(i), &kw, &memberIn)) {
      ok = false;
      if (!f.Errs) return false;
    }
    f.Evaluated->Set(i);
  }
  return ok;
}

template <Instance I>
bool CheckUnevaluatedItems(const Frame<I>& f) {
  if (!f.S.UnevaluatedItems || f.V.kind() != value::Kind::kList) return true;
  const I& list = f.V;
  Link kw{f.Kw, "unevaluatedItems"};
  bool ok = true;
  for (size_t i = 0, size = list.Size(); i < size; ++i) {
    if (f.Evaluated->Test(i)) continue;
    Link itemIn{f.In, {}, static_cast<int64_t>(i)};
    if (!f.Member(*f.S.UnevaluatedItems, list.Item(i), &kw, &itemIn)) {
      ok = false;
      if (!f.Errs) return false;
    }
  }
  f.Evaluated->SetAll();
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
  if (s.Shape == Node::Shape::kObject && TypeOfInstance(v) == JSONType::kInvalid) {
    if (errs) {
      Frame<I> f{s, v, kw, in, errs, nullptr, depth};
      Error e = f.NewError(ErrorKind::kInvalidJSONType, {});
      e.GotType = DecodedTypeNameOf(v);
      f.Report(std::move(e));
    }
    return false;
  }
  return EvalSame(s, v, kw, in, out, errs, depth);
}

template <Instance I>
bool EvalSame(const Node& s, const I& v, const Link* kw, const Link* in, Marks* out, Errors* errs, int depth) {
  if (s.Shape == Node::Shape::kTrue) return true;
  Frame<I> f{s, v, kw, in, errs, nullptr, depth};
  if (s.Shape == Node::Shape::kFalse) {
    if (errs) f.Report(f.NewError(ErrorKind::kFalseSchema, {}));
    return false;
  }
  if (depth > kMaxDepth) {
    if (errs) {
      Error e = f.NewError(ErrorKind::kTooDeep, {});
      e.WantCount = kMaxDepth;
      f.Report(std::move(e));
    }
    return false;
  }
  std::optional<Marks> marks;
  if ((out || s.NeedsAnnotations) && IsContainerKind(v.kind())) marks.emplace(v.Size());
  f.Evaluated = marks ? &*marks : nullptr;

  if (s.ConstMember && !errs) {
    bool holds = DecideConstMember(f);
    if (holds && out && marks) out->Merge(*marks);
    return holds;
  }
  bool ok = true;
  for (uint32_t pending = s.Checks; pending; pending &= pending - 1) {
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
  e.Kind = ErrorKind::kSchema;
  e.AbsoluteKeywordLocation = root.Location;
  e.Causes = errs.Take();
  return e;
}

template <Instance I>
bool ValidateEachAgainst(const Node& root, const I& instance, const FailureSink& sink) {
  if (IsValidAgainst(root, instance)) return true;
  evaluation::Errors errs(sink);
  evaluation::Eval(root, instance, nullptr, nullptr, nullptr, &errs, 0);
  return false;
}

template <Instance I>
std::optional<Error> Schema::Validate(const I& instance) const {
  return ValidateAgainst(*root_, instance);
}

template <Instance I>
bool Schema::IsValid(const I& instance) const {
  return IsValidAgainst(*root_, instance);
}

template <Instance I>
bool Schema::ValidateEach(const I& instance, const FailureSink& sink) const {
  return ValidateEachAgainst(*root_, instance, sink);
}

extern template std::optional<Error> Schema::Validate(const ValueInstance&) const;
extern template bool Schema::IsValid(const ValueInstance&) const;
extern template std::optional<Error> Schema::Validate(const yaml::NodeValue&) const;
extern template bool Schema::IsValid(const yaml::NodeValue&) const;
extern template bool Schema::ValidateEach(const ValueInstance&, const FailureSink&) const;
extern template bool Schema::ValidateEach(const yaml::NodeValue&, const FailureSink&) const;

}  // namespace jsonschema
