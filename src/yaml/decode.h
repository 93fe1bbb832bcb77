#pragma once
// Decodes a node tree into a generic value, as schema validation judges it:
// aliases are followed and merge keys ("<<") applied.
//
//  - Scalars read by their tag (yaml/core_schema.h): null, bool, int (a double
//    when it does not fit in 64 bits), float (infinities and NaN kept), text.
//    A timestamp decodes to its text as written: documents compare and show
//    dates as the text the user wrote, never as a converted time.
//    "!!str", "!!binary", "!!merge" and local tags ("!thing") decode to the text.
//  - Mapping keys may be any value (a Value key), so that a non-text key stays
//    visible to the validator.
//  - Merge keys: the value is a mapping or a list of mappings (aliases
//    followed); keys written in the mapping win over merged ones, and among
//    merged mappings the earlier one wins. Merged pairs take the place of the
//    merge key in the order of the result.
//
// Decoding fails, with a DecodeError detail at the offending node, for a mapping
// that repeats a key, an explicit tag that does not fit its text ("!!int abc"),
// an alias to an undefined anchor or to a node containing it, a merge value that
// is no mapping, more than kMaxAliasNodes nodes reached through aliases (a
// "billion laughs" document) and nesting deeper than kMaxDepth (yaml/reader.h).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/error.h"
#include "value/value.h"
#include "yaml/node.h"

namespace yaml {

struct DecodeError : base::ErrorDetail {
  DecodeError(int line, int column) : Line(line), Column(column) {}
  int Line;    // 1-based, of the offending node
  int Column;  // 1-based
};

// The most nodes that alias expansion may produce in one decoding.
inline constexpr size_t kMaxAliasNodes = 1'000'000;

// A document node decodes as its content, null when it has none.
base::Result<value::Value> Decode(const Tree& tree, const RawNode* node);

// Fails exactly where Decode fails, with the same error, but builds no value:
// a document that passes reads as its decoded value through yaml/node_value.h.
base::Status CheckDecodable(const Tree& tree, const RawNode* node);

// What decoding and the node values share.

// These are read for every node validated, so the common case is inline.

// A key that merges its value into the mapping ("<<" as written, or "!!merge").
inline bool IsMergeKey(const RawNode* key) { return key->Type == NodeType::kScalar && key->Tag == kMergeTag; }
// The core tag code a scalar decodes by: its own, or for a hand-built node
// without one, what its text and style resolve to.
uint8_t ResolvedScalarTagCode(const Tree& tree, const RawNode* scalar);
inline uint8_t ScalarTagCode(const Tree& tree, const RawNode* scalar) {
  return scalar->Tag != kNoTag ? scalar->Tag : ResolvedScalarTagCode(tree, scalar);
}
// The node an alias refers to, through any chain of aliases; any other node
// itself. Null for an alias to an undefined anchor.
inline const RawNode* Resolve(const Tree& tree, const RawNode* node) {
  while (node && node->Type == NodeType::kAlias) node = tree.Target(node);
  return node;
}
// A "!!float" scalar's value: a float form, or an integer form as a double.
std::optional<double> ParseFloatForm(std::string_view text);
// An unambiguous text for a key value: equal values give equal texts, so that
// keys of any kind compare through one hash map.
std::string KeyText(const value::Value& key);

}  // namespace yaml
