#include "yaml/decode.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <absl/container/flat_hash_map.h>
#include <absl/container/flat_hash_set.h>

#include "msg/format.h"
#include "yaml/core_schema.h"
#include "yaml/reader.h"

namespace yaml {

namespace {

// The tags that only a scalar may carry.
bool IsScalarTag(uint8_t tag) { return tag >= kStrTag && tag <= kTimestampTag; }

// A key of a mapping whose keys are all texts written as such.
bool IsTextKey(const RawNode* key) { return key->Type == NodeType::kScalar && key->Tag == kStrTag; }

// An unambiguous text for a key value, so keys of any kind compare through one
// hash map: equal values give equal texts.
void AppendKeyText(const value::Value& v, std::string& out) {
  if (v.IsString()) {
    out += 's';
    out += std::to_string(v.AsString().size());
    out += ':';
    out += v.AsString();
  } else if (v.IsNull()) {
    out += 'n';
  } else if (v.IsBool()) {
    out += v.AsBool() ? "b1" : "b0";
  } else if (v.IsInt()) {
    out += 'i' + std::to_string(v.AsInt()) + ';';
  } else if (v.IsFloat()) {
    double d = v.AsFloat();
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    out += 'f' + std::to_string(bits) + ';';
  } else if (v.IsList()) {
    out += '[';
    for (const value::Value& item : v.AsList()) AppendKeyText(item, out);
    out += ']';
  } else {
    out += '{';
    for (const value::Member& m : v.AsMap()) AppendKeyText(m.Key, out), AppendKeyText(m.Value, out);
    out += '}';
  }
}

}  // namespace

std::string KeyText(const value::Value& v) {
  std::string out;
  AppendKeyText(v, out);
  return out;
}

namespace {

// Decodes a node into a value, or, given no value to fill, only walks it the
// same way: every node visited, every alias counted, every failure found as
// decoding finds it, but nothing built.
class Decoder {
 public:
  explicit Decoder(const Tree& tree) : tree_(tree) {}

  // Null when the node decodes; `out` (may be null) receives the value.
  std::optional<base::Error> Run(const RawNode* node, value::Value* out) {
    if (!DecodeNode(node, 0, out)) return std::move(error_);
    return std::nullopt;
  }

 private:
  using KeyLines = absl::flat_hash_map<std::string, int>;  // key text -> line of its first occurrence
  // What walking a target through an alias took: the nodes it visited and how
  // much deeper than the alias it went.
  struct Expansion {
    size_t Nodes;
    int Depth;
  };
  // Up to this many text keys are compared with each other directly.
  static constexpr size_t kFewKeys = 16;

  bool Fail(const RawNode* n, const std::string& problem) {
    int line = static_cast<int>(n->Line), column = static_cast<int>(tree_.Column(n));
    error_ = base::Error(msg::Sprintf("yaml: line %d: %s", line, problem), std::make_shared<DecodeError>(line, column));
    return false;
  }

  bool DecodeNode(const RawNode* n, int depth, value::Value* out) {
    if (depth > kMaxDepth) return Fail(n, msg::Sprintf("document is nested more than %d levels deep", kMaxDepth));
    deepest_ = std::max(deepest_, depth);
    if (aliasDepth_ > 0 && ++aliasNodes_ > kMaxAliasNodes) return ExcessiveAliasing();
    switch (n->Type) {
      case NodeType::kDocument:
        if (tree_.ChildCount(n) == 0) {
          if (out) *out = value::Null{};
          return true;
        }
        return DecodeNode(tree_.Child(n, 0), depth, out);
      case NodeType::kAlias: return DecodeAlias(n, depth, out);
      case NodeType::kScalar: return DecodeScalar(n, out);
      case NodeType::kSequence: return DecodeSequence(n, depth, out);
      case NodeType::kMapping: return DecodeMapping(n, depth, out);
    }
    return Fail(n, "unknown node kind");
  }

  bool DecodeAlias(const RawNode* n, int depth, value::Value* out) {
    const RawNode* target = tree_.Target(n);
    if (!target) return Fail(n, msg::Sprintf("unknown anchor %q referenced", tree_.Text(n)));
    if (expanding_.contains(target)) return Fail(n, msg::Sprintf("anchor %q value contains itself", tree_.Text(n)));
    if (aliasDepth_ == 0) outermostAlias_ = n;
    if (!out) {
      if (auto walked = walked_.find(target); walked != walked_.end() && depth + walked->second.Depth <= kMaxDepth)
        return CountWalkedAgain(walked->second, depth);
    }
    expanding_.insert(target);
    ++aliasDepth_;
    const size_t nodesBefore = aliasNodes_;
    const int deepestBefore = std::exchange(deepest_, depth);
    bool ok = DecodeNode(target, depth, out);
    if (ok && !out) walked_.emplace(target, Expansion{aliasNodes_ - nodesBefore, deepest_ - depth});
    deepest_ = std::max(deepest_, deepestBefore);
    --aliasDepth_;
    expanding_.erase(target);
    return ok;
  }

  // A target that was walked through an alias without failing walks the same
  // way wherever another alias names it: the same nodes, the same failures but
  // for the nesting bound (checked by the caller) and the bound on nodes through
  // aliases, whose error names the outermost alias. So it is counted instead of
  // walked again, which keeps the check of nested aliases linear.
  bool CountWalkedAgain(const Expansion& walked, int depth) {
    deepest_ = std::max(deepest_, depth + walked.Depth);
    aliasNodes_ += walked.Nodes;
    if (aliasNodes_ > kMaxAliasNodes) return ExcessiveAliasing();
    return true;
  }

  // The bound on nodes through aliases is passed; the error names the alias the
  // expansion under way began at.
  bool ExcessiveAliasing() {
    return Fail(
        outermostAlias_,
        msg::Sprintf("document contains excessive aliasing (more than %d nodes through aliases)", kMaxAliasNodes));
  }

  bool DecodeScalar(const RawNode* n, value::Value* out) {
    uint8_t tag = ScalarTagCode(tree_, n);
    if (tag == kStrTag) {  // most scalars: a text as it stands
      if (out) *out = std::string(tree_.Text(n));
      return true;
    }
    std::string_view text = tree_.Text(n);
    switch (tag) {
      case kNullTag:
        if (!IsNull(text)) return Mismatch(n, tag);
        if (out) *out = value::Null{};
        return true;
      case kBoolTag: {
        std::optional<bool> b = ParseBool(text);
        if (!b) return Mismatch(n, tag);
        if (out) *out = *b;
        return true;
      }
      case kIntTag: {
        std::optional<value::Value> i = ParseInt(text);
        if (!i) return Mismatch(n, tag);
        if (out) *out = std::move(*i);
        return true;
      }
      case kFloatTag: {
        std::optional<double> f = ParseFloatForm(text);
        if (!f) return Mismatch(n, tag);
        if (out) *out = *f;
        return true;
      }
      case kTimestampTag:
        if (!IsTimestamp(text)) return Mismatch(n, tag);
        break;
      case kMapTag:
      case kSeqTag: return Mismatch(n, tag);
      default: break;
    }
    if (out) *out = std::string(text);
    return true;
  }

  bool Mismatch(const RawNode* n, uint8_t tag) {
    return Fail(n, msg::Sprintf("cannot decode %q as %s", tree_.Text(n), CoreTagText(tag)));
  }

  bool DecodeSequence(const RawNode* n, int depth, value::Value* out) {
    if (IsScalarTag(n->Tag) || n->Tag == kMapTag)
      return Fail(n, msg::Sprintf("cannot decode a sequence as %s", CoreTagText(n->Tag)));
    size_t size = tree_.ChildCount(n);
    if (!out) {
      for (size_t i = 0; i < size; ++i)
        if (!DecodeNode(tree_.Child(n, i), depth + 1, nullptr)) return false;
      return true;
    }
    value::List list(size);
    for (size_t i = 0; i < size; ++i)
      if (!DecodeNode(tree_.Child(n, i), depth + 1, &list[i])) return false;
    *out = std::move(list);
    return true;
  }

  bool DecodeMapping(const RawNode* n, int depth, value::Value* out) {
    if (IsScalarTag(n->Tag) || n->Tag == kSeqTag)
      return Fail(n, msg::Sprintf("cannot decode a mapping as %s", CoreTagText(n->Tag)));
    auto children = [&](size_t i) { return tree_.Child(n, i); };
    size_t pairs = tree_.ChildCount(n) / 2;

    // First the keys written here, so that every merge below knows them all. A
    // mapping of text keys alone (most of a model) is checked for repeats by
    // comparing the texts; the others through the key texts of any value, for
    // which their keys are decoded even when nothing else is.
    bool textKeys = true;
    for (size_t i = 0; textKeys && i < pairs; ++i) textKeys = IsTextKey(children(2 * i));
    if (!out && textKeys && pairs <= kFewKeys) return CheckFewTextKeys(n, depth, pairs);
    std::vector<value::Value> keys(out || !textKeys ? pairs : 0);
    auto keyOut = [&](size_t i) { return keys.empty() ? nullptr : &keys[i]; };
    KeyLines seen;
    absl::flat_hash_map<std::string_view, int> seenTexts;  // many text keys: text -> first line
    for (size_t i = 0; i < pairs; ++i) {
      const RawNode* key = children(2 * i);
      if (IsMergeKey(key)) continue;
      if (!DecodeNode(key, depth + 1, keyOut(i))) return false;
      if (textKeys && pairs <= kFewKeys) {
        // Text keys are scalars: no mapping below reuses the texts before the keys are done.
        fewTexts_[i] = tree_.Text(key);
        for (size_t j = 0; j < i; ++j)
          if (fewTexts_[j] == fewTexts_[i]) return Repeated(key, static_cast<int>(children(2 * j)->Line));
        continue;
      }
      if (textKeys) {
        auto [first, added] = seenTexts.emplace(tree_.Text(key), static_cast<int>(key->Line));
        if (!added) return Repeated(key, first->second);
        continue;
      }
      auto [first, added] = seen.emplace(KeyText(keys[i]), static_cast<int>(key->Line));
      if (!added) return Repeated(key, first->second);
    }

    value::Map map;
    if (out) map.reserve(pairs);
    for (size_t i = 0; i < pairs; ++i) {
      const RawNode* value = children(2 * i + 1);
      if (IsMergeKey(children(2 * i))) {
        if (!Merge(value, depth, seen, out ? &map : nullptr)) return false;
        continue;
      }
      if (!out) {
        if (!DecodeNode(value, depth + 1, nullptr)) return false;
        continue;
      }
      map.push_back({std::move(keys[i]), value::Value()});
      if (!DecodeNode(value, depth + 1, &map.back().Value)) return false;
    }
    if (out) *out = std::move(map);
    return true;
  }

  // What DecodeMapping does, building nothing, for a small mapping of text keys
  // alone (most of a model), in a walk of its own that keeps no key table.
  bool CheckFewTextKeys(const RawNode* n, int depth, size_t pairs) {
    std::span<const uint32_t> children = tree_.ChildIndexes(n);
    for (size_t i = 0; i < pairs; ++i) {
      const RawNode* key = tree_.At(children[2 * i]);
      if (!DecodeNode(key, depth + 1, nullptr)) return false;
      fewTexts_[i] = tree_.Text(key);
      for (size_t j = 0; j < i; ++j)
        if (fewTexts_[j] == fewTexts_[i]) return Repeated(key, static_cast<int>(tree_.At(children[2 * j])->Line));
    }
    for (size_t i = 0; i < pairs; ++i)
      if (!DecodeNode(tree_.At(children[2 * i + 1]), depth + 1, nullptr)) return false;
    return true;
  }

  bool Repeated(const RawNode* key, int firstLine) {
    const RawNode* shown = key->Type == NodeType::kAlias && tree_.Target(key) ? tree_.Target(key) : key;
    if (shown->Type != NodeType::kScalar)
      return Fail(key, msg::Sprintf("mapping key already defined at line %d", firstLine));
    return Fail(key, msg::Sprintf("mapping key %q already defined at line %d", tree_.Text(shown), firstLine));
  }

  // Adds the pairs of a merge value whose keys are not in the mapping yet; with
  // no map to add to, only checks that the value can be merged.
  bool Merge(const RawNode* valueNode, int depth, KeyLines& seen, value::Map* map) {
    if (!map) {
      if (!DecodeNode(valueNode, depth + 1, nullptr)) return false;
      // Decoded, the value is what its node is once aliases are followed.
      const RawNode* merged = Resolve(tree_, valueNode);
      if (merged->Type == NodeType::kMapping) return true;
      if (merged->Type != NodeType::kSequence) return BadMerge(valueNode);
      for (uint32_t item : tree_.ChildIndexes(merged))
        if (Resolve(tree_, tree_.At(item))->Type != NodeType::kMapping) return BadMerge(valueNode);
      return true;
    }
    value::Value merged;
    if (!DecodeNode(valueNode, depth + 1, &merged)) return false;
    auto addAll = [&](value::Map& source) {
      for (value::Member& member : source)
        if (seen.emplace(KeyText(member.Key), static_cast<int>(valueNode->Line)).second)
          map->push_back(std::move(member));
    };
    if (merged.IsMap()) {
      addAll(merged.AsMap());
      return true;
    }
    if (merged.IsList()) {
      for (const value::Value& item : merged.AsList())
        if (!item.IsMap()) return BadMerge(valueNode);
      for (value::Value& item : merged.AsList()) addAll(item.AsMap());
      return true;
    }
    return BadMerge(valueNode);
  }

  bool BadMerge(const RawNode* n) { return Fail(n, "map merge requires map or sequence of maps as the value"); }

  const Tree& tree_;
  std::optional<base::Error> error_;
  absl::flat_hash_set<const RawNode*> expanding_;          // alias targets being decoded
  absl::flat_hash_map<const RawNode*, Expansion> walked_;  // targets walked through an alias, building nothing
  int deepest_ = 0;                                        // the deepest level the walk has reached
  int aliasDepth_ = 0;
  size_t aliasNodes_ = 0;
  const RawNode* outermostAlias_ = nullptr;          // where the expansion under way began, for its errors
  std::array<std::string_view, kFewKeys> fewTexts_;  // the keys of a small mapping being checked
};

}  // namespace

uint8_t ResolvedScalarTagCode(const Tree& tree, const RawNode* scalar) {
  return scalar->Style == ScalarStyle::kPlain ? CoreTagCode(ResolvePlainTag(tree.Text(scalar))) : uint8_t{kStrTag};
}

std::optional<double> ParseFloatForm(std::string_view text) {
  if (std::optional<double> f = ParseFloat(text)) return f;
  if (std::optional<value::Value> i = ParseInt(text))
    return i->IsInt() ? static_cast<double>(i->AsInt()) : i->AsFloat();
  return std::nullopt;
}

base::Result<value::Value> Decode(const Tree& tree, const RawNode* node) {
  if (!node) return value::Value();
  value::Value out;
  if (std::optional<base::Error> error = Decoder(tree).Run(node, &out)) return std::move(*error);
  return out;
}

base::Status CheckDecodable(const Tree& tree, const RawNode* node) {
  if (!node) return base::Status::Ok();
  if (std::optional<base::Error> error = Decoder(tree).Run(node, nullptr)) return std::move(*error);
  return base::Status::Ok();
}

}  // namespace yaml
