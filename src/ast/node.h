#pragma once
// Node: how every stage after parsing reads a model document. A YAML node paired
// with the path of its file, so anything read can be turned into a position.
// Every operation is total: a missing key, an index past the end or a mapping
// asked for its text yields the absent Node or an empty result, never a fault.

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "diag/diagnostic.h"
#include "yaml/node.h"

namespace ast {

enum class NodeKind : int {
  kUnknown = 0,  // absent, document or alias node
  kMapping = 1,
  kSequence = 2,
  kScalar = 3,
};

struct MapEntry;

class Node {
 public:
  // The absent node.
  Node() = default;
  // `tree` must outlive every Node made from it (the parsed file owns it).
  Node(const yaml::Tree* tree, const yaml::RawNode* raw, diag::SharedText file)
      : raw_(raw), tree_(raw ? tree : nullptr), file_(raw ? file : diag::SharedText()) {}

  const yaml::RawNode* Raw() const { return raw_; }
  // The tree the node lives in; null for the absent node.
  const yaml::Tree* Tree() const { return tree_; }
  // The model file's path; empty for the absent node.
  const std::string& File() const { return file_.str(); }
  const diag::SharedText& SharedFile() const { return file_; }

  bool Exists() const { return raw_ != nullptr; }
  NodeKind Kind() const;
  diag::Location Location() const;

  // The value of the FIRST pair whose key's scalar text equals `name`. Inline:
  // the resolver and the rules look up keys millions of times.
  Node Field(std::string_view name) const {
    if (!raw_ || raw_->Type != yaml::NodeType::kMapping) return {};
    std::span<const uint32_t> children = tree_->ChildIndexes(raw_);
    // The length is compared before any text, and the first byte before the
    // rest, so most keys are passed over without a call to compare texts.
    for (size_t i = 0; i + 1 < children.size(); i += 2) {
      const yaml::RawNode* key = tree_->At(children[i]);
      if (key->Type != yaml::NodeType::kScalar || key->Count != name.size()) continue;
      if (!name.empty() && !SameText(tree_->ScalarText(key), name)) continue;
      return Node(tree_, tree_->At(children[i + 1]), file_);
    }
    return {};
  }
  bool HasField(std::string_view name) const { return Field(name).Exists(); }

  // The scalar's text when its tag is empty or exactly "!!str".
  std::optional<std::string_view> Text() const {
    if (!raw_ || raw_->Type != yaml::NodeType::kScalar) return std::nullopt;
    if (raw_->Tag != yaml::kNoTag && raw_->Tag != yaml::kStrTag) return std::nullopt;
    return tree_->ScalarText(raw_);
  }
  // A base-10 "!!int" scalar that fits in 64 bits.
  std::optional<int64_t> Int() const;

  std::vector<Node> Seq() const;
  // The number of items of a sequence, 0 for anything else.
  size_t SeqSize() const;
  Node At(int64_t i) const;
  std::vector<MapEntry> Entries() const;

  // Same YAML node (and so the same file).
  friend bool operator==(const Node& a, const Node& b) { return a.raw_ == b.raw_; }

 private:
  // A key's text and a name of the same size, not empty: the first byte decides
  // most. The size is taken from the name, which is most often a literal, so the
  // comparison can be done in place.
  static bool SameText(std::string_view key, std::string_view name) {
    return key[0] == name[0] && std::memcmp(key.data(), name.data(), name.size()) == 0;
  }
  Node Child(size_t i) const { return Node(tree_, tree_->Child(raw_, i), file_); }

  const yaml::RawNode* raw_ = nullptr;
  const yaml::Tree* tree_ = nullptr;
  diag::SharedText file_;
};

struct MapEntry {
  Node Key;
  Node Value;
};

// The Node for one YAML document: its first child (absent when it has none), or
// the node itself when it is not a document node.
Node NewNode(const yaml::Tree& tree, const yaml::RawNode* raw, const diag::SharedText& file);

}  // namespace ast
