/*
 * Implements the out-of-line reads of ast::Node: its kind, its position, its integer value, its
 * sequence items and its mapping pairs. Each method first checks that the node exists and has the
 * needed YAML type. If not, it returns the absent Node, nullopt, 0 or an empty vector. Children
 * are reached through the yaml::Tree the node points to, and each child Node carries the same tree
 * and file. NewNode unwraps a document node to its first child, so readers start at the content.
 */
#include "ast/node.h"

#include <charconv>
#include <cstring>

namespace ast {

NodeKind Node::Kind() const {
  if (!raw_) return ast::NodeKind::kUnknown;
  switch (raw_->Type) {
    case yaml::NodeType::kMapping: return ast::NodeKind::kMapping;
    case yaml::NodeType::kSequence: return ast::NodeKind::kSequence;
    case yaml::NodeType::kScalar: return ast::NodeKind::kScalar;
    default: return ast::NodeKind::kUnknown;
  }
}

diag::Location Node::Location() const {
  if (!raw_) return {};
  // The line comes from the raw node and the column from the tree.
  return diag::Location{file_, static_cast<int>(raw_->Line), static_cast<int>(tree_->Column(raw_))};
}

std::optional<int64_t> Node::Int() const {
  // Only a scalar tagged exactly as an int is read, so a plain scalar of digits still yields
  // nullopt.
  if (!raw_ || raw_->Type != yaml::NodeType::kScalar || raw_->Tag != yaml::kIntTag) return std::nullopt;
  std::string_view text = tree_->Text(raw_);
  bool negative = false;
  // One leading sign is allowed: "+5" gives 5, while "-" alone leaves empty text, which is refused
  // next.
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  // Only decimal digits pass, so a second sign, a space or a hex prefix is refused before parsing.
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  // Parse the magnitude as unsigned so that the most negative value fits.
  uint64_t magnitude = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  // from_chars reports an error for a magnitude above UINT64_MAX, such as twenty nines.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (negative) {
    // "-9223372036854775808" has magnitude 2^63, one past INT64_MAX, and is accepted. The unsigned
    // subtraction wraps it to the bit pattern of INT64_MIN.
    if (magnitude > static_cast<uint64_t>(INT64_MAX) + 1) return std::nullopt;
    return static_cast<int64_t>(0 - magnitude);
  }
  if (magnitude > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
  return static_cast<int64_t>(magnitude);
}

std::vector<Node> Node::Seq() const {
  std::vector<Node> items;
  if (!raw_ || raw_->Type != yaml::NodeType::kSequence) return items;
  items.reserve(raw_->Count);
  for (uint32_t child : tree_->ChildIndexes(raw_)) items.emplace_back(tree_, tree_->At(child), file_);
  return items;
}

size_t Node::SeqSize() const {
  if (!raw_ || raw_->Type != yaml::NodeType::kSequence) return 0;
  return raw_->Count;
}

Node Node::At(int64_t i) const {
  if (!raw_ || raw_->Type != yaml::NodeType::kSequence) return {};
  // The sign is checked before the cast, so a negative index cannot wrap to a large unsigned one.
  if (i < 0 || static_cast<uint64_t>(i) >= raw_->Count) return {};
  return Child(static_cast<size_t>(i));
}

std::vector<MapEntry> Node::Entries() const {
  std::vector<MapEntry> entries;
  if (!raw_ || raw_->Type != yaml::NodeType::kMapping) return entries;
  // Count covers keys and values alike, which alternate. Six children give three entries, and an
  // odd last child is dropped.
  size_t pairs = raw_->Count / 2;
  entries.reserve(pairs);
  for (size_t i = 0; i < pairs; ++i) entries.push_back({Child(2 * i), Child(2 * i + 1)});
  return entries;
}

Node NewNode(const yaml::Tree& tree, const yaml::RawNode* raw, const diag::SharedText& file) {
  if (!raw) return {};
  if (raw->Type == yaml::NodeType::kDocument) {
    // A document without content gives the absent node.
    if (tree.ChildCount(raw) == 0) return {};
    return Node(&tree, tree.Child(raw, 0), file);
  }
  return Node(&tree, raw, file);
}

}  // namespace ast
