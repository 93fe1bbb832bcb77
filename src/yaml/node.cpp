#include "yaml/node.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <unordered_map>

#include <sys/mman.h>

namespace yaml {

namespace {

constexpr std::string_view kCoreTags[] = {"",        "!!str",       "!!null",  "!!bool", "!!int",
                                          "!!float", "!!timestamp", "!!merge", "!!map",  "!!seq"};

// Hands out the finished trees' memory from large blocks, one block after the
// other, so a thread that reads thousands of files asks the system for a few
// blocks instead of a few allocations per file. A block lives as long as the
// last tree in it.
class BlockArena {
 public:
  // `size` bytes aligned for nodes, and the block that owns them.
  std::pair<char*, std::shared_ptr<const void>> Allocate(size_t size) {
    size = (size + kAlign - 1) & ~(kAlign - 1);
    if (size > kBlockSize / 4) return {nullptr, nullptr};  // big trees get a block of their own
    if (!block_ || used_ + size > kBlockSize) {
      block_ = NewBlock(kBlockSize);
      used_ = 0;
    }
    char* at = static_cast<char*>(const_cast<void*>(block_.get())) + used_;
    used_ += size;
    return {at, block_};
  }

  static std::shared_ptr<const void> NewBlock(size_t size) {
    // Not zeroed: every byte handed out is written before it is read. Blocks of
    // whole huge pages, where the system offers them: the first touch of every
    // 4 KiB page of a model's trees costs more than the copy into it.
    size = std::max<size_t>((size + kHugePage - 1) & ~(kHugePage - 1), kHugePage);
    void* memory = std::aligned_alloc(kHugePage, size);
    if (!memory) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    (void)::madvise(memory, size, MADV_HUGEPAGE);
#endif
    return std::shared_ptr<const void>(memory, [](const void* p) { std::free(const_cast<void*>(p)); });
  }

 private:
  static constexpr size_t kAlign = alignof(RawNode) > 8 ? alignof(RawNode) : 8;
  static constexpr size_t kHugePage = 2 << 20;
  static constexpr size_t kBlockSize = 8 << 20;
  std::shared_ptr<const void> block_;
  size_t used_ = 0;
};

thread_local BlockArena tree_blocks;

}  // namespace

std::string_view CoreTagText(uint8_t code) { return code < kFirstLocalTag ? kCoreTags[code] : std::string_view(); }

uint8_t CoreTagCode(std::string_view tag) {
  for (uint8_t code = kStrTag; code < kFirstLocalTag; ++code)
    if (kCoreTags[code] == tag) return code;
  return kNoTag;
}

std::string_view Tree::AliasName(const RawNode* node) const {
  const AliasEntry& alias = aliases_[node->first];
  return text_.substr(alias.name, alias.size);
}

uint32_t Tree::SideValue(const SideTable& table, const RawNode* node) const {
  uint32_t index = IndexOf(node);
  auto found = std::lower_bound(table.begin(), table.end(), std::pair<uint32_t, uint32_t>(index, 0));
  return found != table.end() && found->first == index ? found->second : 0;
}

std::string_view Tree::Tag(const RawNode* node) const {
  if (node->tag == kSideTag) return local_tags_[SideValue(side_tags_, node)];
  if (node->tag >= kFirstLocalTag) return local_tags_[node->tag - kFirstLocalTag];
  return kCoreTags[node->tag];
}

std::string_view Tree::Anchor(const RawNode* node) const {
  uint32_t index = IndexOf(node);
  auto found = std::lower_bound(anchors_.begin(), anchors_.end(), index,
                                [](const AnchorEntry& a, uint32_t i) { return a.node < i; });
  if (found == anchors_.end() || found->node != index) return {};
  return text_.substr(found->name, found->size);
}

const RawNode* Tree::Target(const RawNode* node) const {
  if (node->type != NodeType::Alias) return nullptr;
  uint32_t target = aliases_[node->first].target;
  return target == kNone ? nullptr : &nodes_[target];
}

namespace {

// The short texts of a tree kept once: an open-addressing table of the offsets
// and sizes of texts already in the tree's text. Its slots are reused from tree
// to tree, so interning a key allocates nothing.
class SharedTexts {
 public:
  // The offset of `text` in `all`; appended to `all` when it is not there yet.
  template <class AppendFn>
  uint32_t Intern(const std::string& all, std::string_view text, AppendFn append) {
    if ((used_ + 1) * 2 > slots_.size()) Grow(all);
    size_t mask = slots_.size() - 1;
    for (size_t i = Hash(text) & mask;; i = (i + 1) & mask) {
      Slot& slot = slots_[i];
      if (slot.size == 0) {
        slot = {append(), static_cast<uint32_t>(text.size()) + 1};
        ++used_;
        return slot.offset;
      }
      if (slot.size == text.size() + 1 && std::memcmp(all.data() + slot.offset, text.data(), text.size()) == 0)
        return slot.offset;
    }
  }

  void Clear() {
    if (used_ == 0) return;
    // A table grown for one huge stream is not swept for every small one after it.
    if (slots_.size() > kMinSlots * 64 && used_ * 64 < slots_.size())
      slots_.assign(kMinSlots, Slot{});
    else
      std::fill(slots_.begin(), slots_.end(), Slot{});
    used_ = 0;
  }

 private:
  struct Slot {
    uint32_t offset = 0;
    uint32_t size = 0;  // the text's size plus one; 0 for a free slot
  };
  static constexpr size_t kMinSlots = 256;

  static size_t Hash(std::string_view text) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return static_cast<size_t>(hash ^ (hash >> 29));
  }

  void Grow(const std::string& all) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max(kMinSlots, old.size() * 2), Slot{});
    size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.size == 0) continue;
      size_t i = Hash(std::string_view(all.data() + slot.offset, slot.size - 1)) & mask;
      while (slots_[i].size != 0) i = (i + 1) & mask;
      slots_[i] = slot;
    }
  }

  std::vector<Slot> slots_;
  size_t used_ = 0;
};

}  // namespace

// The builder's working memory. Kept per thread between trees, so its vectors
// keep their capacity and the next tree writes into memory already touched.
struct TreeBuilder::Scratch {
  std::vector<RawNode> nodes;
  std::vector<uint32_t> children;
  std::string text;
  std::vector<uint32_t> documents;
  std::vector<std::string> local_tags;
  std::unordered_map<std::string, uint32_t> local_tag_index;
  SharedTexts shared_texts;
  std::vector<Tree::AliasEntry> aliases;
  std::vector<Tree::AnchorEntry> anchors;
  Tree::SideTable side_columns;
  Tree::SideTable side_tags;

  void Clear() {
    nodes.clear();
    children.clear();
    text.clear();
    documents.clear();
    local_tags.clear();
    local_tag_index.clear();
    shared_texts.Clear();
    aliases.clear();
    anchors.clear();
    side_columns.clear();
    side_tags.clear();
  }
};

namespace {
// Free scratches of this thread; a builder takes one and gives it back, so
// builders may nest.
thread_local std::vector<std::unique_ptr<TreeBuilder::Scratch>> free_scratches;
}  // namespace

TreeBuilder::TreeBuilder() {
  if (free_scratches.empty()) {
    scratch_ = new Scratch();
  } else {
    scratch_ = free_scratches.back().release();
    free_scratches.pop_back();
  }
}

TreeBuilder::~TreeBuilder() {
  scratch_->Clear();
  free_scratches.emplace_back(scratch_);
}

uint32_t TreeBuilder::Add(NodeType type, uint32_t line, uint32_t column, ScalarStyle style) {
  if (scratch_->nodes.size() >= Tree::kNone - 1) throw std::length_error("yaml: too many nodes");
  RawNode node;
  node.type = type;
  node.style = style;
  node.line = line;
  if (column < RawNode::kSideColumn) {
    node.short_column = static_cast<uint16_t>(column);
  } else {
    node.short_column = RawNode::kSideColumn;
    scratch_->side_columns.emplace_back(static_cast<uint32_t>(scratch_->nodes.size()), column);
  }
  if (type == NodeType::Mapping) node.tag = kMapTag;
  if (type == NodeType::Sequence) node.tag = kSeqTag;
  if (type == NodeType::Scalar) node.first = static_cast<uint32_t>(scratch_->text.size());
  scratch_->nodes.push_back(node);
  return static_cast<uint32_t>(scratch_->nodes.size() - 1);
}

RawNode& TreeBuilder::NodeAt(uint32_t index) { return scratch_->nodes[index]; }

size_t TreeBuilder::NodeCount() const { return scratch_->nodes.size(); }

namespace {
uint32_t Append(std::string& text, std::string_view more) {
  if (text.size() + more.size() >= UINT32_MAX) throw std::length_error("yaml: stream text too large");
  uint32_t at = static_cast<uint32_t>(text.size());
  text.append(more);
  return at;
}
}  // namespace

void TreeBuilder::SetText(uint32_t node, std::string_view text) {
  RawNode& n = scratch_->nodes[node];
  n.first = Append(scratch_->text, text);
  n.count = static_cast<uint32_t>(text.size());
}

void TreeBuilder::SetSharedText(uint32_t node, std::string_view text) {
  if (text.size() > kSharedTextSize) return SetText(node, text);
  std::string& all = scratch_->text;
  uint32_t at = scratch_->shared_texts.Intern(all, text, [&] { return Append(all, text); });
  RawNode& n = scratch_->nodes[node];
  n.first = at;
  n.count = static_cast<uint32_t>(text.size());
}

void TreeBuilder::SetTag(uint32_t node, std::string_view tag) {
  uint8_t code = tag.empty() ? uint8_t{kNoTag} : CoreTagCode(tag);
  if (tag.empty() || code != kNoTag) {
    scratch_->nodes[node].tag = code;
    return;
  }
  auto& locals = scratch_->local_tags;
  auto [found, added] = scratch_->local_tag_index.emplace(std::string(tag), static_cast<uint32_t>(locals.size()));
  if (added) locals.emplace_back(tag);
  size_t index = found->second;
  if (index < kSideTag - kFirstLocalTag) {
    scratch_->nodes[node].tag = static_cast<uint8_t>(kFirstLocalTag + index);
    return;
  }
  scratch_->nodes[node].tag = kSideTag;
  auto& side = scratch_->side_tags;
  // A node is tagged once, in node order, except in hand-built trees.
  side.emplace_back(node, static_cast<uint32_t>(index));
}

void TreeBuilder::SetAnchor(uint32_t node, std::string_view name) {
  uint32_t at = Append(scratch_->text, name);
  scratch_->anchors.push_back({node, at, static_cast<uint32_t>(name.size())});
}

void TreeBuilder::SetAlias(uint32_t node, std::string_view name, uint32_t target) {
  uint32_t at = Append(scratch_->text, name);
  RawNode& n = scratch_->nodes[node];
  n.first = static_cast<uint32_t>(scratch_->aliases.size());
  n.count = 0;
  scratch_->aliases.push_back({target, at, static_cast<uint32_t>(name.size())});
}

void TreeBuilder::SetChildren(uint32_t node, std::span<const uint32_t> children) {
  auto& list = scratch_->children;
  if (list.size() + children.size() >= UINT32_MAX) throw std::length_error("yaml: too many nodes");
  RawNode& n = scratch_->nodes[node];
  n.first = static_cast<uint32_t>(list.size());
  n.count = static_cast<uint32_t>(children.size());
  list.insert(list.end(), children.begin(), children.end());
}

void TreeBuilder::AddDocument(uint32_t node) { scratch_->documents.push_back(node); }

std::shared_ptr<const Tree> TreeBuilder::Finish() {
  std::shared_ptr<const Tree> tree = Snapshot();
  scratch_->Clear();
  return tree;
}

std::shared_ptr<const Tree> TreeBuilder::Snapshot() {
  Scratch& s = *scratch_;
  // Anchors arrive in node order from the reader; hand-built trees may not.
  std::stable_sort(s.anchors.begin(), s.anchors.end(),
                   [](const Tree::AnchorEntry& a, const Tree::AnchorEntry& b) { return a.node < b.node; });
  std::stable_sort(s.side_tags.begin(), s.side_tags.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  size_t node_bytes = s.nodes.size() * sizeof(RawNode);
  size_t child_bytes = s.children.size() * sizeof(uint32_t);
  size_t total = node_bytes + child_bytes + s.text.size();
  auto [memory, block] = tree_blocks.Allocate(total);
  if (!memory) {
    block = BlockArena::NewBlock(total);
    memory = static_cast<char*>(const_cast<void*>(block.get()));
  }
  if (node_bytes) std::memcpy(memory, s.nodes.data(), node_bytes);
  if (child_bytes) std::memcpy(memory + node_bytes, s.children.data(), child_bytes);
  if (!s.text.empty()) std::memcpy(memory + node_bytes + child_bytes, s.text.data(), s.text.size());

  std::shared_ptr<Tree> tree(new Tree());
  tree->storage_ = std::move(block);
  tree->nodes_ = std::span<const RawNode>(reinterpret_cast<const RawNode*>(memory), s.nodes.size());
  tree->children_ =
      std::span<const uint32_t>(reinterpret_cast<const uint32_t*>(memory + node_bytes), s.children.size());
  tree->text_ = std::string_view(memory + node_bytes + child_bytes, s.text.size());
  tree->documents_ = s.documents;
  tree->local_tags_ = s.local_tags;
  tree->aliases_ = s.aliases;
  tree->anchors_ = s.anchors;
  tree->side_columns_ = s.side_columns;
  tree->side_tags_ = s.side_tags;
  return tree;
}

}  // namespace yaml
