#pragma once
// A node tree read as the values that Decode (yaml/decode.h) gives its nodes,
// without building them: how schema validation reads a document where it
// stands. Aliases are followed and merge keys applied exactly as decoding does;
// scalars read by their tag (null, bool, int or a double when it does not fit in
// 64 bits, float, and text for everything else, timestamps included).
//
// Only documents that CheckDecodable passes read this way: a repeated key, a
// tag that does not fit its text or a broken alias is not looked for here.
// NodeValue is a small handle, copied freely, with the members the validator's
// instance interface names (jsonschema/instance.h).

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include <absl/container/node_hash_map.h>

#include "value/value.h"
#include "yaml/decode.h"
#include "yaml/node.h"

namespace yaml {

class NodeValues;

class NodeValue {
 public:
  value::Kind kind() const { return kind_; }
  bool AsBool() const { return content_.Boolean; }
  int64_t AsInt() const { return content_.Integer; }
  double AsFloat() const { return content_.Number; }
  // A text's value (the scalar's text, whatever its tag).
  std::string_view AsString() const;

  // A sequence's items; a mapping's members in decoded order, merged ones
  // included.
  size_t Size() const { return size_; }
  NodeValue Item(size_t i) const { return At(content_.Members[i]); }
  NodeValue Key(size_t i) const { return At(content_.Members[2 * i]); }
  NodeValue MemberValue(size_t i) const { return At(content_.Members[2 * i + 1]); }
  // True when every key decodes to a text; then KeyText(i) is key i's text.
  bool HasTextKeys() const { return textKeys_; }
  std::string_view KeyText(size_t i) const;
  // KeyText(i) == text; most keys differ from a text in length alone.
  bool KeyIs(size_t i, std::string_view text) const;

  // The value Decode gives the node.
  value::Value Copy() const;

 private:
  friend class NodeValues;
  NodeValue(const NodeValues* values, const RawNode* node);
  NodeValue At(uint32_t index) const;
  void ReadScalar();
  void ReadMapping();

  const NodeValues* values_;
  const RawNode* node_;  // aliases followed; null for an empty document
  union {
    bool Boolean;
    int64_t Integer;
    double Number;
    const uint32_t* Members;  // node indexes: items, or key, value, key, value, ...
  } content_;
  uint32_t size_ = 0;
  value::Kind kind_ = value::Kind::kNull;
  bool textKeys_ = true;
};

// The values of one tree's nodes. It keeps the member lists of mappings with
// merge keys, made when first read; one document's validation reads it on one
// thread.
class NodeValues {
 public:
  explicit NodeValues(const Tree& tree) : tree_(tree) {}
  NodeValues(const NodeValues&) = delete;
  NodeValues& operator=(const NodeValues&) = delete;

  // The value of any node of the tree: a document node's is its content's (null
  // when it has none), an alias's its target's. A null node reads as null.
  NodeValue Of(const RawNode* node) const { return NodeValue(this, node); }

  const Tree& tree() const { return tree_; }

 private:
  friend class NodeValue;
  // The members of a mapping with merge keys, as decoding orders them: key and
  // value node indexes, written pairs and merged ones.
  const std::vector<uint32_t>& MergedMembers(const RawNode* mapping) const;

  const Tree& tree_;
  // A node table: the members MergedMembers returns stay where they are as
  // mappings are added.
  mutable absl::node_hash_map<const RawNode*, std::vector<uint32_t>> merged_;
};

inline NodeValue::NodeValue(const NodeValues* values, const RawNode* node) : values_(values), node_(node) {
  content_.Members = nullptr;
  const Tree& tree = values_->tree_;
  if (node_ && node_->Type == NodeType::kDocument) node_ = tree.ChildCount(node_) ? tree.Child(node_, 0) : nullptr;
  node_ = Resolve(tree, node_);
  if (!node_) return;
  switch (node_->Type) {
    case NodeType::kScalar:
      if (node_->Tag == kStrTag) {  // most scalars
        kind_ = value::Kind::kString;
        return;
      }
      ReadScalar();
      return;
    case NodeType::kSequence:
      kind_ = value::Kind::kList;
      content_.Members = tree.ChildIndexes(node_).data();
      size_ = static_cast<uint32_t>(tree.ChildCount(node_));
      return;
    case NodeType::kMapping: ReadMapping(); return;
    default: node_ = nullptr; return;
  }
}

inline NodeValue NodeValue::At(uint32_t index) const { return NodeValue(values_, values_->tree_.At(index)); }

inline std::string_view NodeValue::AsString() const { return values_->tree_.Text(node_); }

inline std::string_view NodeValue::KeyText(size_t i) const {
  const Tree& tree = values_->tree_;
  return tree.Text(Resolve(tree, tree.At(content_.Members[2 * i])));
}

inline bool NodeValue::KeyIs(size_t i, std::string_view text) const {
  const Tree& tree = values_->tree_;
  const RawNode* key = Resolve(tree, tree.At(content_.Members[2 * i]));
  return key->Count == text.size() && tree.Text(key) == text;  // a scalar's count is its text's length
}

}  // namespace yaml
