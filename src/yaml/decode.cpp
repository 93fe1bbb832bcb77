#include "yaml/decode.h"

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "msg/format.h"
#include "yaml/core_schema.h"
#include "yaml/reader.h"

namespace yaml {

namespace {

bool IsScalarTag(std::string_view tag) {
  return tag == "!!str" || tag == "!!null" || tag == "!!bool" || tag == "!!int" || tag == "!!float" ||
         tag == "!!timestamp";
}

bool IsMergeKey(const RawNode* key) { return key->type == NodeType::Scalar && key->tag == kMergeTag; }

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
    for (const value::Member& m : v.AsMap()) AppendKeyText(m.key, out), AppendKeyText(m.value, out);
    out += '}';
  }
}

std::string KeyText(const value::Value& v) {
  std::string out;
  AppendKeyText(v, out);
  return out;
}

class Decoder {
 public:
  explicit Decoder(const Tree& tree) : tree_(tree) {}

  base::Result<value::Value> Run(const RawNode* node) {
    value::Value out;
    if (!DecodeNode(node, 0, out)) return *error_;
    return out;
  }

 private:
  using KeyLines = std::unordered_map<std::string, int>;  // key text -> line of its first occurrence
  // Up to this many text keys are compared with each other directly.
  static constexpr size_t kFewKeys = 16;

  // The tag a scalar decodes by; hand-built nodes may leave it empty.
  std::string_view ScalarTag(const RawNode* n) const {
    if (n->tag != kNoTag) return tree_.Tag(n);
    return n->style == ScalarStyle::Plain ? ResolvePlainTag(tree_.Text(n)) : "!!str";
  }

  bool Fail(const RawNode* n, std::string problem) {
    int line = static_cast<int>(n->line), column = static_cast<int>(tree_.Column(n));
    error_ = base::Error(msg::Sprintf("yaml: line %d: %s", line, problem), std::make_shared<DecodeError>(line, column));
    return false;
  }

  bool DecodeNode(const RawNode* n, int depth, value::Value& out) {
    if (depth > kMaxDepth) return Fail(n, msg::Sprintf("document is nested more than %d levels deep", kMaxDepth));
    if (alias_depth_ > 0 && ++alias_nodes_ > kMaxAliasNodes)
      return Fail(
          outermost_alias_,
          msg::Sprintf("document contains excessive aliasing (more than %d nodes through aliases)", kMaxAliasNodes));
    switch (n->type) {
      case NodeType::Document:
        if (tree_.ChildCount(n) == 0) {
          out = value::Null{};
          return true;
        }
        return DecodeNode(tree_.Child(n, 0), depth, out);
      case NodeType::Alias: return DecodeAlias(n, depth, out);
      case NodeType::Scalar: return DecodeScalar(n, out);
      case NodeType::Sequence: return DecodeSequence(n, depth, out);
      case NodeType::Mapping: return DecodeMapping(n, depth, out);
    }
    return Fail(n, "unknown node kind");
  }

  bool DecodeAlias(const RawNode* n, int depth, value::Value& out) {
    const RawNode* target = tree_.Target(n);
    if (!target) return Fail(n, msg::Sprintf("unknown anchor %q referenced", tree_.Text(n)));
    if (!expanding_.insert(target).second)
      return Fail(n, msg::Sprintf("anchor %q value contains itself", tree_.Text(n)));
    if (alias_depth_ == 0) outermost_alias_ = n;
    ++alias_depth_;
    bool ok = DecodeNode(target, depth, out);
    --alias_depth_;
    expanding_.erase(target);
    return ok;
  }

  bool DecodeScalar(const RawNode* n, value::Value& out) {
    std::string_view tag = ScalarTag(n);
    std::string_view text = tree_.Text(n);
    if (tag == "!!null") {
      if (!IsNull(text)) return Mismatch(n, tag);
      out = value::Null{};
    } else if (tag == "!!bool") {
      std::optional<bool> b = ParseBool(text);
      if (!b) return Mismatch(n, tag);
      out = *b;
    } else if (tag == "!!int") {
      std::optional<value::Value> i = ParseInt(text);
      if (!i) return Mismatch(n, tag);
      out = std::move(*i);
    } else if (tag == "!!float") {
      if (std::optional<double> f = ParseFloat(text)) {
        out = *f;
      } else if (std::optional<value::Value> i = ParseInt(text)) {
        out = i->IsInt() ? static_cast<double>(i->AsInt()) : i->AsFloat();
      } else {
        return Mismatch(n, tag);
      }
    } else if (tag == "!!timestamp") {
      if (!IsTimestamp(text)) return Mismatch(n, tag);
      out = std::string(text);
    } else if (tag == "!!map" || tag == "!!seq") {
      return Mismatch(n, tag);
    } else {
      out = std::string(text);
    }
    return true;
  }

  bool Mismatch(const RawNode* n, std::string_view tag) {
    return Fail(n, msg::Sprintf("cannot decode %q as %s", tree_.Text(n), tag));
  }

  bool DecodeSequence(const RawNode* n, int depth, value::Value& out) {
    std::string_view tag = tree_.Tag(n);
    if (IsScalarTag(tag) || tag == "!!map") return Fail(n, msg::Sprintf("cannot decode a sequence as %s", tag));
    value::List list(tree_.ChildCount(n));
    for (size_t i = 0; i < list.size(); ++i)
      if (!DecodeNode(tree_.Child(n, i), depth + 1, list[i])) return false;
    out = std::move(list);
    return true;
  }

  bool DecodeMapping(const RawNode* n, int depth, value::Value& out) {
    std::string_view tag = tree_.Tag(n);
    if (IsScalarTag(tag) || tag == "!!seq") return Fail(n, msg::Sprintf("cannot decode a mapping as %s", tag));
    auto children = [&](size_t i) { return tree_.Child(n, i); };
    size_t pairs = tree_.ChildCount(n) / 2;

    // First the keys written here, so that every merge below knows them all. A
    // small mapping of text keys alone (most of a model) is checked for repeats
    // by comparing the texts; the others through the key texts of any value.
    std::vector<value::Value> keys(pairs);
    KeyLines seen;
    bool text_keys = pairs <= kFewKeys;
    for (size_t i = 0; text_keys && i < pairs; ++i) {
      const RawNode* key = children(2 * i);
      text_keys = key->type == NodeType::Scalar && key->tag == kStrTag;
    }
    for (size_t i = 0; i < pairs; ++i) {
      const RawNode* key = children(2 * i);
      if (IsMergeKey(key)) continue;
      if (!DecodeNode(key, depth + 1, keys[i])) return false;
      if (text_keys) {
        for (size_t j = 0; j < i; ++j)
          if (keys[j].AsString() == keys[i].AsString()) return Repeated(key, static_cast<int>(children(2 * j)->line));
        continue;
      }
      auto [first, added] = seen.emplace(KeyText(keys[i]), static_cast<int>(key->line));
      if (!added) return Repeated(key, first->second);
    }

    value::Map map;
    map.reserve(pairs);
    for (size_t i = 0; i < pairs; ++i) {
      const RawNode* value = children(2 * i + 1);
      if (IsMergeKey(children(2 * i))) {
        if (!Merge(value, depth, seen, map)) return false;
        continue;
      }
      map.push_back({std::move(keys[i]), value::Value()});
      if (!DecodeNode(value, depth + 1, map.back().value)) return false;
    }
    out = std::move(map);
    return true;
  }

  bool Repeated(const RawNode* key, int first_line) {
    const RawNode* shown = key->type == NodeType::Alias && tree_.Target(key) ? tree_.Target(key) : key;
    if (shown->type != NodeType::Scalar)
      return Fail(key, msg::Sprintf("mapping key already defined at line %d", first_line));
    return Fail(key, msg::Sprintf("mapping key %q already defined at line %d", tree_.Text(shown), first_line));
  }

  // Adds the pairs of a merge value whose keys are not in the mapping yet.
  bool Merge(const RawNode* value_node, int depth, KeyLines& seen, value::Map& map) {
    value::Value merged;
    if (!DecodeNode(value_node, depth + 1, merged)) return false;
    auto add_all = [&](value::Map& source) {
      for (value::Member& member : source)
        if (seen.emplace(KeyText(member.key), static_cast<int>(value_node->line)).second)
          map.push_back(std::move(member));
    };
    if (merged.IsMap()) {
      add_all(merged.AsMap());
      return true;
    }
    if (merged.IsList()) {
      for (const value::Value& item : merged.AsList())
        if (!item.IsMap()) return BadMerge(value_node);
      for (value::Value& item : merged.AsList()) add_all(item.AsMap());
      return true;
    }
    return BadMerge(value_node);
  }

  bool BadMerge(const RawNode* n) { return Fail(n, "map merge requires map or sequence of maps as the value"); }

  const Tree& tree_;
  std::optional<base::Error> error_;
  std::unordered_set<const RawNode*> expanding_;  // alias targets being decoded
  int alias_depth_ = 0;
  size_t alias_nodes_ = 0;
  const RawNode* outermost_alias_ = nullptr;  // where the expansion under way began, for its errors
};

}  // namespace

base::Result<value::Value> Decode(const Tree& tree, const RawNode* node) {
  if (!node) return value::Value();
  return Decoder(tree).Run(node);
}

}  // namespace yaml
