#pragma once
// The compiled form of one schema (an object or a boolean). Nodes point at each
// other freely ($ref cycles included) and are owned by a Store; after
// compilation nothing changes them, so any number of validations may read them
// at once.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <re2/re2.h>

#include "jsonschema/error.h"
#include "value/value.h"

namespace jsonschema {

// The JSON types the `type` keyword names, as bits.
enum TypeBit : uint8_t {
  kNullBit = 1,
  kBooleanBit = 2,
  kIntegerBit = 4,
  kNumberBit = 8,
  kStringBit = 16,
  kArrayBit = 32,
  kObjectBit = 64,
};

struct NamedNode {
  std::string name;
  const struct Node* node;
};

struct PatternNode {
  std::unique_ptr<RE2> regex;
  std::string source;
  const struct Node* node;
};

struct DependentRequired {
  std::string property;
  std::vector<std::string> required;
};

using SharedValue = std::shared_ptr<const value::Value>;

// The groups of keywords a node holds, as bits, in the order the evaluator
// judges them.
enum CheckBit : uint32_t {
  kRefCheck = 1u << 0,
  kDynamicRefCheck = 1u << 1,
  kTypeCheck = 1u << 2,
  kConstCheck = 1u << 3,
  kEnumCheck = 1u << 4,
  kNumberCheck = 1u << 5,
  kStringCheck = 1u << 6,
  kObjectCheck = 1u << 7,
  kArrayCheck = 1u << 8,
  kAllOfCheck = 1u << 9,
  kAnyOfCheck = 1u << 10,
  kOneOfCheck = 1u << 11,
  kNotCheck = 1u << 12,
  kIfCheck = 1u << 13,
  kUnevaluatedPropertiesCheck = 1u << 14,
  kUnevaluatedItemsCheck = 1u << 15,
};

struct Node {
  enum class Shape { kTrue, kFalse, kObject };
  Shape shape = Shape::kObject;

  // Absolute URI of the schema's resource and the JSON pointer inside it
  // ("https://schemas.dorv.dev/core/v1#/$defs/name").
  std::string location;
  // unevaluatedProperties or unevaluatedItems present: sibling keywords must
  // report which members they evaluated.
  bool needs_annotations = false;
  uint32_t checks = 0;  // CheckBit of every group present

  // In-place applicators.
  const Node* ref = nullptr;
  const Node* dynamic_ref = nullptr;
  std::vector<const Node*> all_of, any_of, one_of;
  const Node* not_schema = nullptr;
  const Node* if_schema = nullptr;
  const Node* then_schema = nullptr;
  const Node* else_schema = nullptr;
  std::vector<NamedNode> dependent_schemas;

  // Any type.
  uint8_t type_bits = 0;
  std::vector<std::string> type_names;  // as written, for messages
  SharedValue const_value;
  SharedValue enum_values;  // a List

  // Numbers.
  SharedValue minimum, maximum, exclusive_minimum, exclusive_maximum, multiple_of;

  // Strings.
  std::optional<int64_t> min_length, max_length;
  std::unique_ptr<RE2> pattern;
  SharedValue pattern_text;

  // Objects.
  std::optional<int64_t> min_properties, max_properties;
  std::vector<std::string> required;
  std::vector<NamedNode> properties;  // sorted by name, for binary search
  std::vector<PatternNode> pattern_properties;
  const Node* additional_properties = nullptr;
  const Node* property_names = nullptr;
  std::vector<DependentRequired> dependent_required;
  const Node* unevaluated_properties = nullptr;

  // Arrays.
  std::optional<int64_t> min_items, max_items;
  bool unique_items = false;
  std::vector<const Node*> prefix_items;
  const Node* items = nullptr;
  const Node* contains = nullptr;
  std::optional<int64_t> min_contains, max_contains;
  const Node* unevaluated_items = nullptr;

  // The node for a property name, or null.
  const Node* Property(std::string_view name) const;

  // Sets `checks` and `needs_annotations` from the keywords.
  void Finish();
};

struct Store {
  std::vector<std::unique_ptr<Node>> nodes;
};

}  // namespace jsonschema
