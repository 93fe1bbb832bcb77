#pragma once
// The YAML node tree as written: built from libyaml's events, never changed after
// reading. Aliases stay alias nodes and merge keys stay ordinary pairs; following
// them is the decoder's job.
//
// A model of many thousand documents holds millions of nodes, so a node is kept
// small (16 bytes) and every node of a stream lives in one array of its Tree: the
// tag is a small code, a scalar's text an offset into the tree's text, a
// collection's children a range of the tree's child list. What almost no node
// has (an anchor, an alias's name and target, a tag outside the core schema)
// sits in side tables. Reading a node's texts or children therefore goes through
// its Tree.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace yaml {

enum class NodeType : uint8_t { kDocument, kMapping, kSequence, kScalar, kAlias };

enum class ScalarStyle : uint8_t { kPlain, kSingleQuoted, kDoubleQuoted, kLiteral, kFolded };

// The tags every reader resolves, as small codes; any other tag is kFirstLocalTag
// plus its place in the tree's own table, up to kSideTag, which says that the
// node's tag is in the tree's side table (a stream of very many distinct tags).
enum TagCode : uint8_t {
  kNoTag,
  kStrTag,
  kNullTag,
  kBoolTag,
  kIntTag,
  kFloatTag,
  kTimestampTag,
  kMergeTag,
  kMapTag,
  kSeqTag,
  kFirstLocalTag,
  kSideTag = 255,
};

// The short text of a core tag code ("!!str"); empty for kNoTag and local codes.
std::string_view CoreTagText(uint8_t code);
// The code of a core tag's short text, or kNoTag when it is none of them.
uint8_t CoreTagCode(std::string_view tag);

struct RawNode {
  NodeType Type : 4 = NodeType::kScalar;
  ScalarStyle Style : 4 = ScalarStyle::kPlain;
  uint8_t Tag = kNoTag;
  // The 1-based column; kSideColumn when it does not fit here and is in the
  // tree's side table (Tree::Column reads both).
  uint16_t ShortColumn = 0;
  uint32_t Line = 0;  // 1-based
  // Scalar: offset and length of its text in the tree's text. Mapping, sequence,
  // document: the first child's place in the tree's child list and the number of
  // children. Alias: its entry in the tree's alias table (first) and 0.
  uint32_t First = 0;
  uint32_t Count = 0;

  static constexpr uint16_t kSideColumn = UINT16_MAX;
};

static_assert(sizeof(RawNode) <= 16);
static_assert(std::is_trivially_copyable_v<RawNode>);

// The most working memory (the reader's lists, a tree builder's scratch) a
// thread keeps from one file for the next. Ordinary model files stay well
// within it, so reading them allocates nothing new; what one huge file grew is
// freed instead of being held on its thread for the rest of the run. Not
// counted: a tree builder's local tag lists (a file names few tags) and the
// block the thread copies its finished trees into, which belongs to those
// trees and is freed with the last of them.
inline constexpr size_t kMaxKeptWorkingBytes = size_t{1} << 20;

class TreeBuilder;

// Every node of one stream's documents: the tree owns the nodes, their texts and
// child lists, which never move once the tree is built.
class Tree {
 public:
  Tree(const Tree&) = delete;
  Tree& operator=(const Tree&) = delete;

  // The document nodes, in stream order.
  std::span<const uint32_t> Documents() const { return documents_; }
  const RawNode* Document(size_t i) const { return &nodes_[documents_[i]]; }

  const RawNode* At(uint32_t index) const { return &nodes_[index]; }
  uint32_t IndexOf(const RawNode* node) const { return static_cast<uint32_t>(node - nodes_.data()); }
  size_t NodeCount() const { return nodes_.size(); }

  // The 1-based column the node begins at.
  uint32_t Column(const RawNode* node) const {
    return node->ShortColumn == RawNode::kSideColumn ? SideValue(sideColumns_, node) : node->ShortColumn;
  }

  // A scalar's text; for an alias, the name of the anchor it refers to.
  std::string_view Text(const RawNode* node) const {
    if (node->Type == NodeType::kScalar) return ScalarText(node);
    return node->Type == NodeType::kAlias ? AliasName(node) : std::string_view();
  }
  // The text of a node known to be a scalar.
  std::string_view ScalarText(const RawNode* node) const { return text_.substr(node->First, node->Count); }
  // The resolved tag in its short form ("!!str", "!!int", "!!map", ...); empty
  // when the node has none. Plain scalars get the YAML 1.2 core-schema tag their
  // text matches, quoted and block scalars "!!str"; an explicit tag wins.
  std::string_view Tag(const RawNode* node) const;
  // The anchor the node defines, empty when none.
  std::string_view Anchor(const RawNode* node) const;
  // An alias's node: the latest definition of its anchor before it; null when none.
  const RawNode* Target(const RawNode* node) const;

  // The children of a collection or document, in order: a sequence's items, a
  // mapping's key, value, key, value, ...; a document's one root (none for an
  // empty stream part). Empty for scalars and aliases.
  size_t ChildCount(const RawNode* node) const { return HasChildren(node) ? node->Count : 0; }
  const RawNode* Child(const RawNode* node, size_t i) const { return &nodes_[children_[node->First + i]]; }
  std::span<const uint32_t> ChildIndexes(const RawNode* node) const {
    if (!HasChildren(node)) return {};
    return std::span<const uint32_t>(children_.data() + node->First, node->Count);
  }

 private:
  friend class TreeBuilder;
  struct AliasEntry {
    uint32_t Target;  // node index, kNone when the anchor is not defined
    uint32_t Name;    // offset of the anchor name in the text
    uint32_t Size;
  };
  struct AnchorEntry {
    uint32_t Node;
    uint32_t Name;  // offset in the text
    uint32_t Size;
  };
  static constexpr uint32_t kNone = UINT32_MAX;

  // A value of a node in a side table, in node order.
  struct SideEntry {
    uint32_t Node;  // node index
    uint32_t Value;
  };
  using SideTable = std::span<const SideEntry>;
  uint32_t SideValue(SideTable table, const RawNode* node) const;
  std::string_view AliasName(const RawNode* node) const;

  Tree() = default;
  static bool HasChildren(const RawNode* node) {
    return node->Type == NodeType::kMapping || node->Type == NodeType::kSequence || node->Type == NodeType::kDocument;
  }

  // The tree and everything it holds sit in one block, shared with the other
  // trees its thread built and freed with the last of them, so a tree owns
  // nothing of its own and most trees cost no allocation; only a tree too big
  // to share a block (over 2 MiB) gets one of its own.
  std::span<const RawNode> nodes_;
  std::span<const uint32_t> children_;
  std::string_view text_;
  std::span<const uint32_t> documents_;
  std::span<const std::string_view> localTags_;
  std::span<const AliasEntry> aliases_;
  std::span<const AnchorEntry> anchors_;  // in node order
  SideTable sideColumns_;
  SideTable sideTags_;  // index into local_tags_
};

// Writes a tree node by node: the reader in event order, tests by hand. The
// builder's working memory is reused from tree to tree on its thread, and the
// finished tree is copied once into large blocks that the thread fills one after
// the other, so a run over thousands of files neither allocates nor touches
// fresh memory per node.
class TreeBuilder {
 public:
  TreeBuilder();
  ~TreeBuilder();
  TreeBuilder(const TreeBuilder&) = delete;
  TreeBuilder& operator=(const TreeBuilder&) = delete;

  // A new node; its index.
  uint32_t Add(NodeType type, uint32_t line, uint32_t column, ScalarStyle style = ScalarStyle::kPlain);
  RawNode& NodeAt(uint32_t index);
  size_t NodeCount() const;
  void SetText(uint32_t node, std::string_view text);
  // The same, for a text that may recur (a key, a name): a short one is kept
  // once per tree, and every node with it shares that copy.
  void SetSharedText(uint32_t node, std::string_view text);
  static constexpr size_t kSharedTextSize = 32;
  // `tag` in its short form.
  void SetTag(uint32_t node, std::string_view tag);
  void SetAnchor(uint32_t node, std::string_view name);
  // An alias to `target`, or to nothing (kNoTarget) when its anchor is not defined.
  void SetAlias(uint32_t node, std::string_view name, uint32_t target);
  static constexpr uint32_t kNoTarget = Tree::kNone;
  void SetChildren(uint32_t node, std::span<const uint32_t> children);
  void AddDocument(uint32_t node);

  // The tree of everything added; the builder is left empty.
  std::shared_ptr<const Tree> Finish();

  struct Scratch;  // the working memory, defined with the builder

 private:
  // The tree of everything added. With `releaseCopied`, each working list is
  // given back to the system once it is copied, so that a huge file's lists
  // and its tree are not all held at once.
  std::shared_ptr<const Tree> Build(bool releaseCopied);

  Scratch* scratch_;
};

// One document of a stream: its document node in the stream's tree.
class Document {
 public:
  Document(std::shared_ptr<const Tree> tree, const RawNode* root) : tree_(std::move(tree)), root_(root) {}

  const Tree& tree() const { return *tree_; }
  const std::shared_ptr<const Tree>& SharedTree() const { return tree_; }
  // The document node.
  const RawNode* Root() const { return root_; }

 private:
  std::shared_ptr<const Tree> tree_;
  const RawNode* root_;
};

}  // namespace yaml
