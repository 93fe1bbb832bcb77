#pragma once
// FieldIndex: Field's answers for one mapping, every key read in one pass. For a
// caller that asks one mapping for many keys (a schema's `properties` for each
// timer, identifier or correlation field that names one), which Field would
// answer with a walk over the mapping per key.

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include <absl/container/flat_hash_map.h>
#include <absl/container/flat_hash_set.h>
#include <absl/hash/hash.h>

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
    auto found = keys_.find(key);
    return found == keys_.end() ? Node() : Node(tree_, tree_->At(children_[*found + 1]), file_);
  }
  bool HasField(std::string_view key) const { return keys_.contains(key); }

  // The keys that are text (what Node::Text reads: no tag but "!!str"), each
  // text once and in byte order, with the value Field gives for it: the names a
  // suggestion may offer.
  std::vector<std::pair<std::string_view, Node>> TextFields() const;

 private:
  // The keys are kept as their places among the mapping's children (key, value,
  // key, value, ...), and hash and compare as the texts the tree holds for them:
  // a mapping of very many keys costs little more than its places.
  struct KeyTexts {
    const yaml::Tree* Tree = nullptr;
    const uint32_t* Children = nullptr;
    std::string_view operator()(std::string_view text) const { return text; }
    std::string_view operator()(uint32_t key) const { return Tree->ScalarText(Tree->At(Children[key])); }
  };
  struct Hash : KeyTexts {
    using is_transparent = void;
    template <class Key>
    size_t operator()(const Key& key) const {
      return absl::Hash<std::string_view>{}(KeyTexts::operator()(key));
    }
  };
  struct Equal : KeyTexts {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return KeyTexts::operator()(a) == KeyTexts::operator()(b);
    }
  };

  const yaml::Tree* tree_ = nullptr;
  diag::SharedText file_;
  std::span<const uint32_t> children_;
  // The place of the first pair of each key text.
  absl::flat_hash_set<uint32_t, Hash, Equal> keys_;
};

// Field's answers for the mappings asked, each mapping indexed the first time it
// is asked: for a caller that asks the same mappings for key after key (the
// error places of one object of very many unknown keys, a schema's `properties`
// for the field of each timer, identifier or correlation that names one). Not
// for sharing between threads: each worker keeps its own.
class FieldIndexes {
 public:
  // The index of `mapping`'s keys; of no key when `mapping` is no mapping.
  // Inline: the field checks ask it for every field they read.
  const FieldIndex& Of(const Node& mapping) {
    if (!mapping.Exists() || mapping.Raw()->Type != yaml::NodeType::kMapping) {
      static const FieldIndex kNone;
      return kNone;
    }
    auto [found, added] = indexes_.try_emplace(mapping.Raw());
    if (added) found->second = FieldIndex(mapping);
    return found->second;
  }
  // mapping.Field(key); the absent Node when `mapping` is no mapping.
  Node Field(const Node& mapping, std::string_view key) { return Of(mapping).Field(key); }
  // mapping.HasField(key).
  bool HasField(const Node& mapping, std::string_view key) { return Of(mapping).HasField(key); }

 private:
  absl::flat_hash_map<const yaml::RawNode*, FieldIndex> indexes_;
};

}  // namespace ast
