#pragma once
// FieldIndex: Field's answers for one mapping, every key read in one pass. For a
// caller that asks one mapping for many keys (a schema's `properties` for each
// timer, identifier or correlation field that names one), which Field would
// answer with a walk over the mapping per key.

#include <string>
#include <string_view>

#include <absl/container/flat_hash_map.h>

#include "ast/node.h"

namespace ast {

class FieldIndex {
 public:
  // Indexes no key: every Field is absent.
  FieldIndex() = default;
  // Indexes `mapping`'s keys; a node that is no mapping indexes none.
  explicit FieldIndex(const Node& mapping);

  // mapping.Field(key): the value of the first pair whose key is a scalar with
  // that text; the absent Node when there is none.
  Node Field(std::string_view key) const {
    auto found = values_.find(key);
    return found == values_.end() ? Node() : Node(tree_, found->second, file_);
  }
  bool HasField(std::string_view key) const { return values_.contains(key); }

 private:
  const yaml::Tree* tree_ = nullptr;
  const std::string* file_ = nullptr;
  // Key text -> the value node of its first pair. The texts live in the tree.
  absl::flat_hash_map<std::string_view, const yaml::RawNode*> values_;
};

// The FieldIndex of each mapping asked for, built the first time it is asked:
// for a caller that meets the same mappings again and again (one event's `data`
// consumed by many process managers). Not for sharing between threads.
class FieldIndexes {
 public:
  // The index of `mapping` (of no key when it is no mapping). The reference is
  // good until the next call: the indexes move as the table grows.
  const FieldIndex& Of(const Node& mapping);

 private:
  absl::flat_hash_map<const yaml::RawNode*, FieldIndex> indexes_;
};

}  // namespace ast
