#include "ast/field_index.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>

namespace ast {

FieldIndex::FieldIndex(const Node& mapping) {
  if (mapping.Kind() != NodeKind::kMapping) return;
  tree_ = mapping.Tree();
  file_ = mapping.SharedFile();
  std::span<const uint32_t> children = tree_->ChildIndexes(mapping.Raw());
  children_ = children;
  keys_ = decltype(keys_)(children.size() / 2, Hash{{tree_, children.data()}}, Equal{{tree_, children.data()}});
  for (size_t i = 0; i + 1 < children.size(); i += 2) {
    if (tree_->At(children[i])->Type != yaml::NodeType::kScalar) continue;
    // insert keeps the place already there: the first pair with a key wins.
    keys_.insert(static_cast<uint32_t>(i));
  }
}

std::vector<std::pair<std::string_view, Node>> FieldIndex::TextFields() const {
  std::vector<std::pair<std::string_view, Node>> fields;
  if (!tree_) return fields;
  auto isText = [&](uint32_t place) { return Node(tree_, tree_->At(children_[place]), file_).Text().has_value(); };
  auto field = [&](uint32_t place) {
    fields.emplace_back(KeyTexts{tree_, children_.data()}(place), Node(tree_, tree_->At(children_[place + 1]), file_));
  };
  fields.reserve(keys_.size());
  // The first pairs whose key is of another tag: their text is still a name when
  // a later pair's key of that text is text.
  absl::flat_hash_set<uint32_t> tagged;
  for (uint32_t place : keys_) {
    if (isText(place))
      field(place);
    else
      tagged.insert(place);
  }
  for (uint32_t i = 0; !tagged.empty() && i + 1 < children_.size(); i += 2) {
    if (tree_->At(children_[i])->Type != yaml::NodeType::kScalar || !isText(i)) continue;
    auto first = tagged.find(*keys_.find(i));
    if (first == tagged.end()) continue;
    field(*first);
    tagged.erase(first);
  }
  std::sort(fields.begin(), fields.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return fields;
}

}  // namespace ast
