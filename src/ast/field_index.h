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
  diag::SharedText file_;
  // Key text -> the value node of its first pair. The texts live in the tree.
  absl::flat_hash_map<std::string_view, const yaml::RawNode*> values_;
};

// Field's answers for the mappings asked, each mapping indexed the first time it
// is asked: for a caller that asks the same mappings for key after key (the
// error places of one object of very many unknown keys). Not for sharing
// between threads.
class FieldIndexes {
 public:
  // mapping.Field(key); the absent Node when `mapping` is no mapping.
  Node Field(const Node& mapping, std::string_view key);

 private:
  absl::flat_hash_map<const yaml::RawNode*, FieldIndex> indexes_;
};

}  // namespace ast
