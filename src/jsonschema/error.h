#pragma once
// The failures of one validation, as a tree.
//
// The root (kSchema) stands for the whole instance against the whole schema; its
// causes are the failures of the root schema's keywords. A keyword that applies
// subschemas to the same value (allOf, anyOf, oneOf) is one error whose causes
// are the failed subschemas, one cause each: the subschema's only failure, or a
// kGroup holding its several failures. Keywords that apply subschemas to
// members (properties, items, ...) and the in-place keywords $ref, then, else
// and dependentSchemas add the subschema's failures directly, without an error
// of their own. A failed `not` and a `oneOf` that more than one branch satisfies
// have no causes.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "value/value.h"

namespace jsonschema {

enum class ErrorKind {
  kSchema,           // the instance fails the schema; causes: the failures
  kGroup,            // a subschema with several failures; causes: those
  kInvalidJSONType,  // a decoded value that is no JSON value
  kFalseSchema,      // the schema `false`
  kType,
  kConst,
  kEnum,
  kMinimum,
  kMaximum,
  kExclusiveMinimum,
  kExclusiveMaximum,
  kMultipleOf,
  kMinLength,
  kMaxLength,
  kPattern,
  kMinProperties,
  kMaxProperties,
  kRequired,
  kAdditionalProperties,  // `additionalProperties: false`, every key it rejects
  kDependentRequired,
  kPropertyNames,  // one key whose name fails; causes: the name's failures
  kMinItems,
  kMaxItems,
  kUniqueItems,
  kContains,  // no item matches (minContains not given)
  kMinContains,
  kMaxContains,
  kAllOf,
  kAnyOf,
  kOneOf,  // none matched (causes: every branch) or several (indexes)
  kNot,
  kTooDeep,  // schemas nested beyond the evaluator's bound (a $ref cycle)
};

// The keyword's name ("allOf", "type"), or "schema", "group", "invalidJSONType",
// "falseSchema", "tooDeep".
std::string_view KindName(ErrorKind kind);

struct Error {
  ErrorKind Kind = ErrorKind::kSchema;

  // Where the keyword is, as a JSON pointer through the schema as evaluated,
  // every $ref included ("/allOf/4/then/properties/scope/$ref/required"); for a
  // `false` schema, the pointer to that schema ("/unevaluatedProperties").
  std::string KeywordLocation;
  // Where the keyword is written: the absolute URI of its schema and the pointer
  // inside it ("https://schemas.dorv.dev/core/v1#/$defs/name/pattern").
  std::string AbsoluteKeywordLocation;
  // The keys and decimal item indexes from the instance root to the failing value.
  std::vector<std::string> InstanceLocation;

  // What the message needs; which fields are set depends on the kind:
  //   kRequired, kDependentRequired: `properties` missing (`property` the key
  //     present, for kDependentRequired); kAdditionalProperties: `properties`
  //     not allowed, in the object's order; kPropertyNames: `property`.
  std::vector<std::string> Properties;
  std::string Property;
  //   kType: `want_types` in the schema's order, `got_type` the found type name
  //     ("number" for every number); kInvalidJSONType: `got_type` the decoded type.
  std::vector<std::string> WantTypes;
  std::string GotType;
  //   kConst, kEnum, kPattern and the number kinds: `got` the found value (a list
  //     or a map is given as an empty one); `want` the const value, the enum list,
  //     the pattern text or the limit, shared with the compiled schema.
  value::Value Got;
  std::shared_ptr<const value::Value> Want;
  //   Length, size and count kinds: `got_count` found, `want_count` the limit.
  int64_t GotCount = 0;
  int64_t WantCount = 0;
  //   kUniqueItems: the two equal items; kOneOf: the matching branches (empty
  //     when none matched).
  std::vector<int64_t> Indexes;

  std::vector<Error> Causes;

  // The English message ("value must be one of 'core', 'supporting', 'generic'").
  std::string Message() const;
};

}  // namespace jsonschema
