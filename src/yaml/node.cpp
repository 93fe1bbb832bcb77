#include "yaml/node.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <type_traits>

#include <sys/mman.h>

#include <absl/container/flat_hash_map.h>
#include <absl/container/flat_hash_set.h>
#include <absl/hash/hash.h>
#include <absl/strings/string_view.h>

namespace yaml {

namespace {

constexpr std::string_view kCoreTags[] = {"",        "!!str",       "!!null",  "!!bool", "!!int",
                                          "!!float", "!!timestamp", "!!merge", "!!map",  "!!seq"};

// Hands out the finished trees' memory from large blocks, one block after the
// other, so a thread that reads thousands of files asks the system for a few
// blocks instead of a few allocations per file. A thread's first block is
// small, the next one a huge page, and each after it twice the size, up to the
// largest: a run of a few files keeps little memory, a run of thousands reads
// into blocks of huge pages. A block lives as long as the last tree in it.
class BlockArena {
 public:
  BlockArena() = default;
  BlockArena(const BlockArena&) = delete;
  BlockArena& operator=(const BlockArena&) = delete;
  ~BlockArena() { ReleaseTail(); }

  // `size` bytes aligned for nodes, and the block that owns them.
  std::pair<char*, std::shared_ptr<const void>> Allocate(size_t size) {
    size = (size + kAlign - 1) & ~(kAlign - 1);
    if (size > kBlockSize / 4) return {nullptr, nullptr};  // big trees get a block of their own
    if (!block_ || used_ + size > blockSize_) {
      ReleaseTail();
      blockSize_ = !block_ ? kFirstBlockSize : std::min(std::max(2 * blockSize_, kHugePage), kBlockSize);
      while (blockSize_ < size) blockSize_ *= 2;
      block_ = NewBlock(blockSize_);
      used_ = 0;
    }
    char* at = static_cast<char*>(const_cast<void*>(block_.get())) + used_;
    used_ += size;
    return {at, block_};
  }

  static std::shared_ptr<const void> NewBlock(size_t size) {
    // Not zeroed: every byte handed out is written before it is read. Blocks of
    // a huge page or more are made of whole huge pages, where the system offers
    // them: the first touch of every 4 KiB page of a model's trees costs more
    // than the copy into it.
    bool huge = size >= kHugePage;
    size_t alignment = huge ? kHugePage : kAlign;
    size = (size + alignment - 1) & ~(alignment - 1);
    void* memory = std::aligned_alloc(alignment, size);
    if (!memory) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    if (huge) (void)::madvise(memory, size, MADV_HUGEPAGE);
#endif
    return std::shared_ptr<const void>(memory, [](const void* p) { std::free(const_cast<void*>(p)); });
  }

 private:
  // Gives the system back the pages of the current block past what was handed
  // out, which no tree uses: a huge page is resident whole from its first
  // touch, so the last one a thread filled in part would otherwise hold its
  // tail (about a MiB a thread) to the end of the run.
  void ReleaseTail() {
    if (!block_ || blockSize_ < kHugePage) return;
    char* base = static_cast<char*>(const_cast<void*>(block_.get()));
    size_t unused = (used_ + kPage - 1) & ~(kPage - 1);
    if (unused < blockSize_) (void)::madvise(base + unused, blockSize_ - unused, MADV_DONTNEED);
  }

  static constexpr size_t kAlign = alignof(RawNode) > 8 ? alignof(RawNode) : 8;
  static constexpr size_t kPage = 4 << 10;
  static constexpr size_t kHugePage = 2 << 20;
  static constexpr size_t kFirstBlockSize = 256 << 10;
  static constexpr size_t kBlockSize = 8 << 20;
  std::shared_ptr<const void> block_;
  size_t blockSize_ = 0;
  size_t used_ = 0;
};

thread_local BlockArena treeBlocks;

}  // namespace

std::string_view CoreTagText(uint8_t code) { return code < kFirstLocalTag ? kCoreTags[code] : std::string_view(); }

uint8_t CoreTagCode(std::string_view tag) {
  for (uint8_t code = kStrTag; code < kFirstLocalTag; ++code)
    if (kCoreTags[code] == tag) return code;
  return kNoTag;
}

std::string_view Tree::AliasName(const RawNode* node) const {
  const AliasEntry& alias = aliases_[node->First];
  return text_.substr(alias.Name, alias.Size);
}

uint32_t Tree::SideValue(SideTable table, const RawNode* node) const {
  uint32_t index = IndexOf(node);
  auto found =
      std::lower_bound(table.begin(), table.end(), index, [](const SideEntry& e, uint32_t i) { return e.Node < i; });
  return found != table.end() && found->Node == index ? found->Value : 0;
}

std::string_view Tree::Tag(const RawNode* node) const {
  if (node->Tag == kSideTag) return localTags_[SideValue(sideTags_, node)];
  if (node->Tag >= kFirstLocalTag) return localTags_[node->Tag - kFirstLocalTag];
  return kCoreTags[node->Tag];
}

std::string_view Tree::Anchor(const RawNode* node) const {
  uint32_t index = IndexOf(node);
  auto found = std::lower_bound(anchors_.begin(), anchors_.end(), index,
                                [](const AnchorEntry& a, uint32_t i) { return a.Node < i; });
  if (found == anchors_.end() || found->Node != index) return {};
  return text_.substr(found->Name, found->Size);
}

const RawNode* Tree::Target(const RawNode* node) const {
  if (node->Type != NodeType::kAlias) return nullptr;
  uint32_t target = aliases_[node->First].Target;
  return target == kNone ? nullptr : &nodes_[target];
}

namespace {

// The machine word at `p`, which need not be aligned.
template <class Word>
Word Load(const char* p) {
  Word word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// Calls visit(Word{}, offset) for each word a short text of `size` bytes is
// read as, until one call returns false: 8-byte words from its start, the last
// read back from its end; from 4 bytes, a 4-byte word at each end; below that
// its first, middle and last byte. Whether every call returned true. Always
// inlined, so the hash and the comparison it serves stay loads of registers.
template <class Visit>
[[gnu::always_inline]] inline bool EveryWordOf(size_t size, Visit visit) {
  if (size >= 8) {
    for (size_t i = 0; i + 8 < size; i += 8)
      if (!visit(uint64_t{}, i)) return false;
    return visit(uint64_t{}, size - 8);
  }
  if (size >= 4) return visit(uint32_t{}, 0) && visit(uint32_t{}, size - 4);
  return size == 0 || (visit(char{}, 0) && visit(char{}, size / 2) && visit(char{}, size - 1));
}

// The short texts of a tree kept once: the offsets and sizes of the texts
// already in the tree's text, found by the text itself. A small table keeps its
// memory from tree to tree; a larger one is made at the size the last tree
// needed, so it does not grow step by step for each file.
class SharedTexts {
 public:
  explicit SharedTexts(const std::string& all) : entries_(0, Hash{&all}, Equal{&all}) {}

  // The offset of `text` in the tree's text; `append` puts it there when it is
  // not there yet and returns its offset.
  template <class AppendFn>
  uint32_t Intern(std::string_view text, AppendFn append) {
    auto entry = entries_.lazy_emplace(text, [&](const auto& construct) {
      construct(Entry{append(), static_cast<uint32_t>(text.size())});
    });
    return entry->Offset;
  }

  size_t CapacityBytes() const { return entries_.capacity() * (sizeof(Entry) + 1); }

  // Gives the table's memory back.
  void Release() { decltype(entries_)(0, entries_.hash_function(), entries_.key_eq()).swap(entries_); }

  void Clear() {
    if (entries_.empty()) return;
    size_t used = entries_.size();
    entries_.clear();
    entries_.reserve(used);
  }

 private:
  struct Entry {
    uint32_t Offset;
    uint32_t Size;
  };
  // Entries hash and compare as their texts, so a text finds its entry.
  struct TextsOf {
    const std::string* All;
    std::string_view operator()(std::string_view text) const { return text; }
    std::string_view operator()(const Entry& entry) const {
      return std::string_view(All->data() + entry.Offset, entry.Size);  // an entry is within the text
    }
  };
  // A short text hashed as the machine words it spans, so the hash stays
  // inline: every short scalar of a stream is hashed.
  struct Words {
    std::string_view Text;

    template <class H>
    friend H AbslHashValue(H state, const Words& words) {
      const char* p = words.Text.data();
      EveryWordOf(words.Text.size(), [&](auto word, size_t at) {
        state = H::combine(std::move(state), Load<decltype(word)>(p + at));
        return true;
      });
      return H::combine(std::move(state), words.Text.size());
    }
  };
  // Compared as the same words, without a call: the texts are at most a few
  // words long.
  static bool SameShortText(std::string_view a, std::string_view b) {
    const char* p = a.data();
    const char* q = b.data();
    return a.size() == b.size() && EveryWordOf(a.size(), [&](auto word, size_t at) {
             return Load<decltype(word)>(p + at) == Load<decltype(word)>(q + at);
           });
  }
  struct Hash : TextsOf {
    using is_transparent = void;
    template <class Key>
    size_t operator()(const Key& key) const {
      return absl::Hash<Words>()(Words{TextsOf::operator()(key)});
    }
  };
  struct Equal : TextsOf {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return SameShortText(TextsOf::operator()(a), TextsOf::operator()(b));
    }
  };

  absl::flat_hash_set<Entry, Hash, Equal> entries_;
};

}  // namespace

// The builder's working memory. Kept per thread between trees, so its vectors
// keep their capacity and the next tree writes into memory already touched.
struct TreeBuilder::Scratch {
  Scratch() : SharedTexts(Text) {}

  std::vector<RawNode> Nodes;
  std::vector<uint32_t> Children;
  std::string Text;
  std::vector<uint32_t> Documents;
  std::vector<std::string> LocalTags;
  absl::flat_hash_map<std::string, uint32_t> LocalTagIndex;
  yaml::SharedTexts SharedTexts;
  std::vector<Tree::AliasEntry> Aliases;
  std::vector<Tree::AnchorEntry> Anchors;
  std::vector<Tree::SideEntry> SideColumns;
  std::vector<Tree::SideEntry> SideTags;

  void Clear() {
    Nodes.clear();
    Children.clear();
    Text.clear();
    Documents.clear();
    LocalTags.clear();
    LocalTagIndex.clear();
    SharedTexts.Clear();
    Aliases.clear();
    Anchors.clear();
    SideColumns.clear();
    SideTags.clear();
  }

  // The memory its lists hold for reuse (the tag lists left out: a file has few tags).
  size_t CapacityBytes() const {
    return Nodes.capacity() * sizeof(RawNode) + Children.capacity() * sizeof(uint32_t) + Text.capacity() +
           Documents.capacity() * sizeof(uint32_t) + SharedTexts.CapacityBytes() +
           Aliases.capacity() * sizeof(Tree::AliasEntry) + Anchors.capacity() * sizeof(Tree::AnchorEntry) +
           (SideColumns.capacity() + SideTags.capacity()) * sizeof(Tree::SideEntry);
  }
};

namespace {
// Free scratches of this thread; a builder takes one and gives it back, so
// builders may nest.
thread_local std::vector<std::unique_ptr<TreeBuilder::Scratch>> freeScratches;

}  // namespace

TreeBuilder::TreeBuilder() {
  if (freeScratches.empty()) {
    scratch_ = new Scratch();
  } else {
    scratch_ = freeScratches.back().release();
    freeScratches.pop_back();
  }
}

TreeBuilder::~TreeBuilder() {
  std::unique_ptr<Scratch> scratch(scratch_);
  if (scratch->CapacityBytes() > kMaxKeptWorkingBytes) return;
  scratch->Clear();
  freeScratches.push_back(std::move(scratch));
}

uint32_t TreeBuilder::Add(NodeType type, uint32_t line, uint32_t column, ScalarStyle style) {
  if (scratch_->Nodes.size() >= Tree::kNone - 1) throw std::length_error("yaml: too many nodes");
  RawNode node;
  node.Type = type;
  node.Style = style;
  node.Line = line;
  if (column < RawNode::kSideColumn) {
    node.ShortColumn = static_cast<uint16_t>(column);
  } else {
    node.ShortColumn = RawNode::kSideColumn;
    scratch_->SideColumns.push_back({static_cast<uint32_t>(scratch_->Nodes.size()), column});
  }
  if (type == NodeType::kMapping) node.Tag = kMapTag;
  if (type == NodeType::kSequence) node.Tag = kSeqTag;
  if (type == NodeType::kScalar) node.First = static_cast<uint32_t>(scratch_->Text.size());
  scratch_->Nodes.push_back(node);
  return static_cast<uint32_t>(scratch_->Nodes.size() - 1);
}

RawNode& TreeBuilder::NodeAt(uint32_t index) { return scratch_->Nodes[index]; }

size_t TreeBuilder::NodeCount() const { return scratch_->Nodes.size(); }

namespace {
uint32_t Append(std::string& text, std::string_view more) {
  if (text.size() + more.size() >= UINT32_MAX) throw std::length_error("yaml: stream text too large");
  uint32_t at = static_cast<uint32_t>(text.size());
  text.append(more);
  return at;
}
}  // namespace

void TreeBuilder::SetText(uint32_t node, std::string_view text) {
  RawNode& n = scratch_->Nodes[node];
  n.First = Append(scratch_->Text, text);
  n.Count = static_cast<uint32_t>(text.size());
}

void TreeBuilder::SetSharedText(uint32_t node, std::string_view text) {
  if (text.size() > kSharedTextSize) return SetText(node, text);
  std::string& all = scratch_->Text;
  uint32_t at = scratch_->SharedTexts.Intern(text, [&] { return Append(all, text); });
  RawNode& n = scratch_->Nodes[node];
  n.First = at;
  n.Count = static_cast<uint32_t>(text.size());
}

void TreeBuilder::SetTag(uint32_t node, std::string_view tag) {
  uint8_t code = tag.empty() ? uint8_t{kNoTag} : CoreTagCode(tag);
  if (tag.empty() || code != kNoTag) {
    scratch_->Nodes[node].Tag = code;
    return;
  }
  auto& locals = scratch_->LocalTags;
  auto [found, added] = scratch_->LocalTagIndex.try_emplace(absl::string_view(tag.data(), tag.size()),
                                                            static_cast<uint32_t>(locals.size()));
  if (added) locals.emplace_back(tag);
  size_t index = found->second;
  if (index < kSideTag - kFirstLocalTag) {
    scratch_->Nodes[node].Tag = static_cast<uint8_t>(kFirstLocalTag + index);
    return;
  }
  scratch_->Nodes[node].Tag = kSideTag;
  auto& side = scratch_->SideTags;
  // A node is tagged once, in node order, except in hand-built trees.
  side.push_back({node, static_cast<uint32_t>(index)});
}

void TreeBuilder::SetAnchor(uint32_t node, std::string_view name) {
  uint32_t at = Append(scratch_->Text, name);
  scratch_->Anchors.push_back({node, at, static_cast<uint32_t>(name.size())});
}

void TreeBuilder::SetAlias(uint32_t node, std::string_view name, uint32_t target) {
  uint32_t at = Append(scratch_->Text, name);
  RawNode& n = scratch_->Nodes[node];
  n.First = static_cast<uint32_t>(scratch_->Aliases.size());
  n.Count = 0;
  scratch_->Aliases.push_back({target, at, static_cast<uint32_t>(name.size())});
}

void TreeBuilder::SetChildren(uint32_t node, std::span<const uint32_t> children) {
  auto& list = scratch_->Children;
  if (list.size() + children.size() >= UINT32_MAX) throw std::length_error("yaml: too many nodes");
  RawNode& n = scratch_->Nodes[node];
  n.First = static_cast<uint32_t>(list.size());
  n.Count = static_cast<uint32_t>(children.size());
  list.insert(list.end(), children.begin(), children.end());
}

void TreeBuilder::AddDocument(uint32_t node) { scratch_->Documents.push_back(node); }

std::shared_ptr<const Tree> TreeBuilder::Finish() {
  // A scratch too big to be kept is given back part by part as the tree takes its place.
  std::shared_ptr<const Tree> tree = Build(scratch_->CapacityBytes() > kMaxKeptWorkingBytes);
  scratch_->Clear();
  return tree;
}

namespace {

// Lays out the parts of a tree one after the other in one piece of memory, each
// aligned for its type: first their sizes, then, given the memory, their places.
class Layout {
 public:
  template <class T>
  size_t Reserve(size_t count) {
    size_ = (size_ + alignof(T) - 1) & ~(alignof(T) - 1);
    size_t at = size_;
    size_ += count * sizeof(T);
    return at;
  }
  size_t Size() const { return size_; }

 private:
  size_t size_ = 0;
};

// Copies `items` to `memory + at`; their place there.
template <class T>
std::span<const T> CopyTo(char* memory, size_t at, std::span<const T> items) {
  static_assert(std::is_trivially_copyable_v<T>);
  if (!items.empty()) std::memcpy(memory + at, items.data(), items.size_bytes());
  return std::span<const T>(reinterpret_cast<const T*>(memory + at), items.size());
}

// CopyTo, then, with `release`, the list's memory given back.
template <class List>
auto MoveTo(char* memory, size_t at, List& items, bool release) {
  auto copied = CopyTo(memory, at, std::span<const typename List::value_type>(items));
  if (release) List().swap(items);
  return copied;
}

}  // namespace

std::shared_ptr<const Tree> TreeBuilder::Build(bool releaseCopied) {
  Scratch& s = *scratch_;
  if (releaseCopied) s.SharedTexts.Release();  // only adding texts needs it
  // Anchors arrive in node order from the reader; hand-built trees may not.
  std::stable_sort(s.Anchors.begin(), s.Anchors.end(),
                   [](const Tree::AnchorEntry& a, const Tree::AnchorEntry& b) { return a.Node < b.Node; });
  std::stable_sort(s.SideTags.begin(), s.SideTags.end(), [](const auto& a, const auto& b) { return a.Node < b.Node; });
  size_t tagTextSize = 0;
  for (const std::string& tag : s.LocalTags) tagTextSize += tag.size();

  Layout layout;
  size_t treeAt = layout.Reserve<Tree>(1);
  size_t nodesAt = layout.Reserve<RawNode>(s.Nodes.size());
  size_t childrenAt = layout.Reserve<uint32_t>(s.Children.size());
  size_t documentsAt = layout.Reserve<uint32_t>(s.Documents.size());
  size_t localTagsAt = layout.Reserve<std::string_view>(s.LocalTags.size());
  size_t aliasesAt = layout.Reserve<Tree::AliasEntry>(s.Aliases.size());
  size_t anchorsAt = layout.Reserve<Tree::AnchorEntry>(s.Anchors.size());
  size_t sideColumnsAt = layout.Reserve<Tree::SideEntry>(s.SideColumns.size());
  size_t sideTagsAt = layout.Reserve<Tree::SideEntry>(s.SideTags.size());
  size_t textAt = layout.Reserve<char>(s.Text.size());
  size_t tagTextAt = layout.Reserve<char>(tagTextSize);

  auto [memory, block] = treeBlocks.Allocate(layout.Size());
  if (!memory) {
    block = BlockArena::NewBlock(layout.Size());
    memory = static_cast<char*>(const_cast<void*>(block.get()));
  }
  static_assert(std::is_trivially_destructible_v<Tree>);
  Tree* tree = new (memory + treeAt) Tree();
  tree->nodes_ = MoveTo(memory, nodesAt, s.Nodes, releaseCopied);
  tree->children_ = MoveTo(memory, childrenAt, s.Children, releaseCopied);
  tree->documents_ = MoveTo(memory, documentsAt, s.Documents, releaseCopied);
  tree->aliases_ = MoveTo(memory, aliasesAt, s.Aliases, releaseCopied);
  tree->anchors_ = MoveTo(memory, anchorsAt, s.Anchors, releaseCopied);
  tree->sideColumns_ = MoveTo(memory, sideColumnsAt, s.SideColumns, releaseCopied);
  tree->sideTags_ = MoveTo(memory, sideTagsAt, s.SideTags, releaseCopied);
  size_t textSize = s.Text.size();
  tree->text_ = std::string_view(MoveTo(memory, textAt, s.Text, releaseCopied).data(), textSize);
  auto* localTags = reinterpret_cast<std::string_view*>(memory + localTagsAt);
  char* tagText = memory + tagTextAt;
  for (size_t i = 0; i < s.LocalTags.size(); ++i) {
    const std::string& tag = s.LocalTags[i];
    tag.copy(tagText, tag.size());
    new (localTags + i) std::string_view(tagText, tag.size());
    tagText += tag.size();
  }
  tree->localTags_ = std::span<const std::string_view>(localTags, s.LocalTags.size());
  // The tree shares the block's ownership: it lives as long as the block.
  return std::shared_ptr<const Tree>(std::move(block), tree);
}

}  // namespace yaml
