#pragma once
// The compiled form of one schema (an object or a boolean). Nodes point at each
// other freely ($ref cycles included) and are owned by a Store; after
// compilation nothing changes them, so any number of validations may read them
// at once.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "jsonschema/error.h"
#include "jsonschema/regex.h"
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
  std::string Name;
  const struct Node* Node;
};

struct PatternNode {
  std::unique_ptr<jsonschema::Regex> Regex;
  std::string Source;
  const struct Node* Node;
};

struct DependentRequired {
  std::string Property;
  std::vector<std::string> Required;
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
  Shape Shape = Shape::kObject;

  // Absolute URI of the schema's resource and the JSON pointer inside it
  // ("https://schemas.dorv.dev/core/v1#/$defs/name").
  std::string Location;
  // unevaluatedProperties or unevaluatedItems present: sibling keywords must
  // report which members they evaluated.
  bool NeedsAnnotations = false;
  uint32_t Checks = 0;  // CheckBit of every group present

  // In-place applicators.
  const Node* Ref = nullptr;
  const Node* DynamicRef = nullptr;
  std::vector<const Node*> AllOf, AnyOf, OneOf;
  const Node* NotSchema = nullptr;
  const Node* IfSchema = nullptr;
  const Node* ThenSchema = nullptr;
  const Node* ElseSchema = nullptr;
  std::vector<NamedNode> DependentSchemas;

  // Any type.
  uint8_t TypeBits = 0;
  std::vector<std::string> TypeNames;  // as written, for messages
  SharedValue ConstValue;
  SharedValue EnumValues;  // a List

  // Numbers.
  SharedValue Minimum, Maximum, ExclusiveMinimum, ExclusiveMaximum, MultipleOf;

  // Strings.
  std::optional<int64_t> MinLength, MaxLength;
  std::unique_ptr<jsonschema::Regex> Pattern;
  SharedValue PatternText;

  // Objects.
  std::optional<int64_t> MinProperties, MaxProperties;
  std::vector<std::string> Required;
  std::vector<NamedNode> Properties;  // sorted by name, for binary search
  std::vector<PatternNode> PatternProperties;
  const Node* AdditionalProperties = nullptr;
  const Node* PropertyNames = nullptr;
  std::vector<jsonschema::DependentRequired> DependentRequired;
  const Node* UnevaluatedProperties = nullptr;

  // Arrays.
  std::optional<int64_t> MinItems, MaxItems;
  bool UniqueItems = false;
  std::vector<const Node*> PrefixItems;
  const Node* Items = nullptr;
  const Node* Contains = nullptr;
  std::optional<int64_t> MinContains, MaxContains;
  const Node* UnevaluatedItems = nullptr;

  // Set when the node is exactly {properties: {N: {const: C}}, required: [N]},
  // the form an `if` on a document's kind takes: N's entry, so that deciding
  // the node looks for that one member instead of walking every member.
  const NamedNode* ConstMember = nullptr;

  // Set when two or more members of allOf are exactly {if: <a ConstMember node
  // whose constant is a text>, then: ...}, all on one property, the form a
  // schema that branches on a document's kind takes: that property, and for
  // each member the text its `if` asks for (none for a member of another form).
  // Deciding the allOf reads the property once and passes over the members
  // whose `if` cannot hold.
  std::string_view AllOfSwitch;
  std::vector<std::optional<std::string_view>> AllOfCases;

  // The node for a property name, or null.
  const Node* Property(std::string_view name) const;

  // Sets `checks` and `needs_annotations` from the keywords.
  void Finish();
};

struct Store {
  std::vector<std::unique_ptr<Node>> Nodes;
};

}  // namespace jsonschema
