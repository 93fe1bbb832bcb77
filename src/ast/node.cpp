#include "ast/node.h"

#include <charconv>

namespace ast {

namespace {
const std::string kNoFile;
}

const std::string& Node::File() const { return file_ ? *file_ : kNoFile; }

NodeKind Node::Kind() const {
  if (!raw_) return KindUnknown;
  switch (raw_->type) {
    case yaml::NodeType::Mapping: return KindMapping;
    case yaml::NodeType::Sequence: return KindSequence;
    case yaml::NodeType::Scalar: return KindScalar;
    default: return KindUnknown;
  }
}

diag::Location Node::Location() const {
  if (!raw_) return {};
  return diag::Location{File(), raw_->line, raw_->column};
}

Node Node::Field(std::string_view name) const {
  if (!raw_ || raw_->type != yaml::NodeType::Mapping) return {};
  const auto& children = raw_->children;
  for (size_t i = 0; i + 1 < children.size(); i += 2) {
    const yaml::RawNode* key = children[i];
    if (key->type == yaml::NodeType::Scalar && key->value == name) return Node(children[i + 1], file_);
  }
  return {};
}

std::optional<std::string_view> Node::Text() const {
  if (!raw_ || raw_->type != yaml::NodeType::Scalar) return std::nullopt;
  if (!raw_->tag.empty() && raw_->tag != "!!str") return std::nullopt;
  return std::string_view(raw_->value);
}

std::optional<int64_t> Node::Int() const {
  if (!raw_ || raw_->type != yaml::NodeType::Scalar || raw_->tag != "!!int") return std::nullopt;
  std::string_view text = raw_->value;
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  // Parse the magnitude as unsigned so that the most negative value fits.
  uint64_t magnitude = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (negative) {
    if (magnitude > static_cast<uint64_t>(INT64_MAX) + 1) return std::nullopt;
    return static_cast<int64_t>(0 - magnitude);
  }
  if (magnitude > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
  return static_cast<int64_t>(magnitude);
}

std::vector<Node> Node::Seq() const {
  std::vector<Node> items;
  if (!raw_ || raw_->type != yaml::NodeType::Sequence) return items;
  items.reserve(raw_->children.size());
  for (const yaml::RawNode* child : raw_->children) items.emplace_back(child, file_);
  return items;
}

size_t Node::SeqSize() const {
  if (!raw_ || raw_->type != yaml::NodeType::Sequence) return 0;
  return raw_->children.size();
}

Node Node::At(int64_t i) const {
  if (!raw_ || raw_->type != yaml::NodeType::Sequence) return {};
  if (i < 0 || static_cast<uint64_t>(i) >= raw_->children.size()) return {};
  return Node(raw_->children[static_cast<size_t>(i)], file_);
}

std::vector<MapEntry> Node::Entries() const {
  std::vector<MapEntry> entries;
  if (!raw_ || raw_->type != yaml::NodeType::Mapping) return entries;
  const auto& children = raw_->children;
  entries.reserve(children.size() / 2);
  for (size_t i = 0; i + 1 < children.size(); i += 2)
    entries.push_back({Node(children[i], file_), Node(children[i + 1], file_)});
  return entries;
}

Node NewNode(const yaml::RawNode* raw, const std::string* file) {
  if (!raw) return {};
  if (raw->type == yaml::NodeType::Document) {
    if (raw->children.empty() || !raw->children[0]) return {};
    return Node(raw->children[0], file);
  }
  return Node(raw, file);
}

}  // namespace ast
