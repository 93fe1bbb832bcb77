#include "ast/field_index.h"

#include <cstdint>
#include <span>

namespace ast {

FieldIndex::FieldIndex(const Node& mapping) {
  if (mapping.Kind() != NodeKind::kMapping) return;
  tree_ = mapping.Tree();
  file_ = mapping.SharedFile();
  std::span<const uint32_t> children = tree_->ChildIndexes(mapping.Raw());
  values_.reserve(children.size() / 2);
  for (size_t i = 0; i + 1 < children.size(); i += 2) {
    const yaml::RawNode* key = tree_->At(children[i]);
    if (key->Type != yaml::NodeType::kScalar) continue;
    // try_emplace keeps the pair already there: the first pair with a key wins.
    values_.try_emplace(tree_->ScalarText(key), tree_->At(children[i + 1]));
  }
}

Node FieldIndexes::Field(const Node& mapping, std::string_view key) {
  if (mapping.Kind() != NodeKind::kMapping) return {};
  auto [found, added] = indexes_.try_emplace(mapping.Raw());
  if (added) found->second = FieldIndex(mapping);
  return found->second.Field(key);
}

}  // namespace ast
