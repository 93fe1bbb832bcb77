#include "ast/field_index.h"

#include <cstdint>
#include <span>

namespace ast {

FieldIndex::FieldIndex(const Node& mapping) {
  if (mapping.Kind() != NodeKind::kMapping) return;
  tree_ = mapping.Tree();
  file_ = mapping.SharedFile();
  std::span<const uint32_t> children = tree_->ChildIndexes(mapping.Raw());
  children_ = children.data();
  keys_ = decltype(keys_)(children.size() / 2, Hash{{tree_, children_}}, Equal{{tree_, children_}});
  for (size_t i = 0; i + 1 < children.size(); i += 2) {
    if (tree_->At(children[i])->Type != yaml::NodeType::kScalar) continue;
    // insert keeps the place already there: the first pair with a key wins.
    keys_.insert(static_cast<uint32_t>(i));
  }
}

Node FieldIndexes::Field(const Node& mapping, std::string_view key) {
  if (mapping.Kind() != NodeKind::kMapping) return {};
  auto [found, added] = indexes_.try_emplace(mapping.Raw());
  if (added) found->second = FieldIndex(mapping);
  return found->second.Field(key);
}

}  // namespace ast
