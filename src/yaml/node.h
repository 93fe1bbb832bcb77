#pragma once
// The YAML node tree as written: built from libyaml's events, owned by its
// document, never changed after reading. Aliases stay alias nodes and merge keys
// stay ordinary pairs; following them is the decoder's job.
//
// A document keeps its nodes, their texts and their child lists in one arena of
// large blocks: a model of many thousand documents holds millions of nodes, and
// one allocation per node, text or child list would cost more than the parse.
// So a node's texts are views into its document's arena, and writing one goes
// through the document (Document::Keep, Document::SetChildren).

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <memory_resource>
#include <new>
#include <span>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>

namespace yaml {

enum class NodeType { Document, Mapping, Sequence, Scalar, Alias };

enum class ScalarStyle { Plain, SingleQuoted, DoubleQuoted, Literal, Folded };

struct RawNode;

// The children of a node: a fixed list in its document's arena.
class NodeList {
 public:
  NodeList() = default;
  explicit NodeList(std::span<const RawNode* const> items) : items_(items) {}

  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  const RawNode* operator[](size_t i) const { return items_[i]; }
  const RawNode* at(size_t i) const {
    if (i >= items_.size()) throw std::out_of_range("yaml::NodeList::at");
    return items_[i];
  }
  const RawNode* front() const { return items_.front(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::span<const RawNode* const> items_;
};

struct RawNode {
  NodeType type = NodeType::Scalar;
  ScalarStyle style = ScalarStyle::Plain;
  int line = 0;    // 1-based
  int column = 0;  // 1-based
  // The resolved tag in its short form ("!!str", "!!int", "!!map", ...). Plain
  // scalars get the YAML 1.2 core-schema tag their text matches, quoted and block
  // scalars "!!str"; an explicit tag in the document wins.
  std::string_view tag;
  // The scalar's text; for an alias, the name of the anchor it refers to.
  std::string_view value;
  // The anchor this node defines, empty when none.
  std::string_view anchor;
  // Alias: the node its anchor names (the latest definition before it).
  const RawNode* target = nullptr;
  // Document: its one root (none for an empty stream part); sequence: the items;
  // mapping: key, value, key, value, ... in document order.
  NodeList children;
};

// The blocks the nodes of one stream's documents live in. Shared by the
// documents of a stream, so that a file of many small documents fills blocks
// instead of starting one per document; freed with the stream's last document.
using Arena = std::pmr::monotonic_buffer_resource;

// One YAML document: owns (with the other documents of its stream) every node of
// its tree, their texts and child lists. Nodes never move once made.
class Document {
 public:
  Document() : arena_(std::make_shared<Arena>(kFirstBlock)) {}
  explicit Document(std::shared_ptr<Arena> arena) : arena_(std::move(arena)) {}
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // The document node, or null for a document without nodes.
  const RawNode* Root() const { return root_; }
  void SetRoot(const RawNode* root) { root_ = root; }
  RawNode* NewNode() { return new (arena_->allocate(sizeof(RawNode), alignof(RawNode))) RawNode(); }

  // A copy of `text` that lives as long as the document.
  std::string_view Keep(std::string_view text) {
    if (text.empty()) return {};
    char* copy = static_cast<char*>(arena_->allocate(text.size(), 1));
    text.copy(copy, text.size());
    return {copy, text.size()};
  }

  // Gives `node` a copy of `children` as its child list.
  void SetChildren(RawNode* node, std::span<const RawNode* const> children) {
    if (children.empty()) {
      node->children = NodeList();
      return;
    }
    auto* copy = static_cast<const RawNode**>(
        arena_->allocate(children.size() * sizeof(const RawNode*), alignof(const RawNode*)));
    for (size_t i = 0; i < children.size(); ++i) copy[i] = children[i];
    node->children = NodeList(std::span<const RawNode* const>(copy, children.size()));
  }
  void SetChildren(RawNode* node, std::initializer_list<const RawNode*> children) {
    SetChildren(node, std::span<const RawNode* const>(children.begin(), children.size()));
  }

 private:
  // Nodes hold only views and pointers, so releasing the blocks is all the
  // cleanup there is.
  static constexpr size_t kFirstBlock = 1024;

  std::shared_ptr<Arena> arena_;
  const RawNode* root_ = nullptr;
};

static_assert(std::is_trivially_destructible_v<RawNode>);

}  // namespace yaml
