/*
 * Reads a tree's scalars and mappings as the values decoding gives them. NodeValue's constructor
 * hands tagged scalars to ReadScalar and mappings to ReadMapping. A mapping with a merge key
 * switches to the member list that NodeValues::MergedMembers builds on first use and caches per
 * mapping. Copy builds a full value::Value by recursing through items and members.
 */
#include "yaml/node_value.h"

#include <optional>
#include <string>

#include <absl/container/flat_hash_set.h>

#include "yaml/core_schema.h"
#include "yaml/decode.h"

namespace yaml {

namespace {

// True when a (resolved) key node decodes to a text.
bool DecodesToText(const Tree& tree, const RawNode* key) {
  // A missing key, or a mapping or sequence used as a key, never counts as text.
  if (!key || key->Type != NodeType::kScalar) return false;
  switch (ScalarTagCode(tree, key)) {
    case kNullTag:
    case kBoolTag:
    case kIntTag:
    // These tags decode to non-text values; str, timestamp and any other tag keep the scalar's
    // text.
    case kFloatTag: return false;
    default: return true;
  }
}

}  // namespace

void NodeValue::ReadScalar() {
  // Most scalars are texts, read only when asked for.
  auto text = [&] { return values_->tree_.Text(node_); };
  switch (ScalarTagCode(values_->tree_, node_)) {
    case kNullTag: kind_ = value::Kind::kNull; return;
    case kBoolTag:
      kind_ = value::Kind::kBool;
      // A text the parser rejects reads as false.
      content_.Boolean = ParseBool(text()).value_or(false);
      return;
    case kIntTag: {
      std::optional<value::Value> i = ParseInt(text());
      // A number beyond 64 bits comes back from ParseInt as a non-int value and is kept as a
      // double; no result at all reads as 0.0.
      if (i && i->IsInt()) {
        kind_ = value::Kind::kInt;
        content_.Integer = i->AsInt();
      } else {
        kind_ = value::Kind::kFloat;
        content_.Number = i ? i->AsFloat() : 0;
      }
      return;
    }
    case kFloatTag:
      kind_ = value::Kind::kFloat;
      content_.Number = ParseFloatForm(text()).value_or(0);
      return;
    default: kind_ = value::Kind::kString; return;
  }
}

void NodeValue::ReadMapping() {
  const Tree& tree = values_->tree_;
  kind_ = value::Kind::kMap;
  std::span<const uint32_t> children = tree.ChildIndexes(node_);
  content_.Members = children.data();
  // Children alternate key and value, so 6 children make 3 members.
  size_ = static_cast<uint32_t>(children.size() / 2);
  for (size_t i = 0; i < size_; ++i) {
    const RawNode* key = tree.At(children[2 * i]);
    // The first merge key replaces the whole member list with the merged one. textKeys_ is then
    // recomputed over that list, because merged keys may differ from the written ones; the loop
    // ends there.
    if (IsMergeKey(key)) {
      const std::vector<uint32_t>& merged = values_->MergedMembers(node_);
      content_.Members = merged.data();
      size_ = static_cast<uint32_t>(merged.size() / 2);
      textKeys_ = true;
      for (size_t j = 0; textKeys_ && j < size_; ++j)
        textKeys_ = DecodesToText(tree, Resolve(tree, tree.At(content_.Members[2 * j])));
      return;
    }
    // Once false it stays false; each key is judged after its alias is followed.
    if (textKeys_) textKeys_ = DecodesToText(tree, Resolve(tree, key));
  }
}

value::Value NodeValue::Copy() const {
  switch (kind_) {
    case value::Kind::kNull: return value::Null{};
    case value::Kind::kBool: return AsBool();
    case value::Kind::kInt: return AsInt();
    case value::Kind::kFloat: return AsFloat();
    case value::Kind::kString: return std::string(AsString());
    case value::Kind::kList: {
      value::List list;
      list.reserve(size_);
      for (size_t i = 0; i < size_; ++i) list.push_back(Item(i).Copy());
      return list;
    }
    case value::Kind::kMap: break;
  }
  value::Map map;
  map.reserve(size_);
  for (size_t i = 0; i < size_; ++i) map.push_back({Key(i).Copy(), MemberValue(i).Copy()});
  return map;
}

const std::vector<uint32_t>& NodeValues::MergedMembers(const RawNode* mapping) const {
  if (auto found = merged_.find(mapping); found != merged_.end()) return found->second;
  // As decoding merges: keys written in the mapping win, wherever they stand;
  // among merged mappings the earlier one wins; merged pairs take the place of
  // the merge key.
  std::span<const uint32_t> children = tree_.ChildIndexes(mapping);
  // Every written key enters seen first. A merged pair whose key is written anywhere in the
  // mapping, even after the merge key, is therefore dropped.
  absl::flat_hash_set<std::string> seen;
  for (size_t i = 0; i + 1 < children.size(); i += 2)
    if (!IsMergeKey(tree_.At(children[i]))) seen.insert(KeyText(Of(tree_.At(children[i])).Copy()));
  std::vector<uint32_t> members;
  auto addNew = [&](const RawNode* source) {
    NodeValue from = Of(source);
    // A merge source that is not a mapping adds nothing.
    if (from.kind() != value::Kind::kMap) return;
    for (size_t j = 0; j < from.Size(); ++j) {
      // The insert fails for a key already seen, so with `<<: [*a, *b]` both defining x, a's x is
      // kept.
      if (!seen.insert(KeyText(from.Key(j).Copy())).second) continue;
      members.push_back(from.content_.Members[2 * j]);
      members.push_back(from.content_.Members[2 * j + 1]);
    }
  };
  for (size_t i = 0; i + 1 < children.size(); i += 2) {
    if (!IsMergeKey(tree_.At(children[i]))) {
      members.push_back(children[i]);
      members.push_back(children[i + 1]);
      continue;
    }
    const RawNode* merged = Resolve(tree_, tree_.At(children[i + 1]));
    if (merged && merged->Type == NodeType::kSequence) {
      for (uint32_t item : tree_.ChildIndexes(merged)) addNew(tree_.At(item));
    } else {
      addNew(merged);
    }
  }
  // The node_hash_map keeps this vector in place as other mappings are added, so the returned
  // reference stays valid.
  return merged_.emplace(mapping, std::move(members)).first->second;
}

}  // namespace yaml
