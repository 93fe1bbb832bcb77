#pragma once
// Builds small YAML node trees in memory, so rule tests need no reader.

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "ast/node.h"
#include "yaml/node.h"

namespace rules::testing {

class TreeBuilder {
 public:
  explicit TreeBuilder(std::string file = "model.dorv.yaml") : file_(std::move(file)) {}

  // A plain scalar; the tag defaults to text.
  const yaml::RawNode* Scalar(std::string value, std::string tag = "!!str") {
    yaml::RawNode* node = next(yaml::NodeType::Scalar);
    node->value = document_.Keep(value);
    node->tag = document_.Keep(tag);
    return node;
  }
  const yaml::RawNode* Null() { return Scalar("null", "!!null"); }

  const yaml::RawNode* Seq(std::initializer_list<const yaml::RawNode*> items) {
    yaml::RawNode* node = next(yaml::NodeType::Sequence);
    node->tag = "!!seq";
    document_.SetChildren(node, items);
    return node;
  }

  // Keys are text scalars, in the order given.
  const yaml::RawNode* Map(std::initializer_list<std::pair<std::string, const yaml::RawNode*>> pairs) {
    yaml::RawNode* node = next(yaml::NodeType::Mapping);
    node->tag = "!!map";
    std::vector<const yaml::RawNode*> children;
    for (const auto& [key, value] : pairs) {
      children.push_back(Scalar(key));
      children.push_back(value);
    }
    document_.SetChildren(node, children);
    return node;
  }

  ast::Node Node(const yaml::RawNode* raw) const { return ast::Node(raw, &file_); }

 private:
  // Every node gets its own line, so locations tell nodes apart.
  yaml::RawNode* next(yaml::NodeType type) {
    yaml::RawNode* node = document_.NewNode();
    node->type = type;
    node->line = ++line_;
    node->column = 1;
    return node;
  }

  std::string file_;
  yaml::Document document_;
  int line_ = 0;
};

}  // namespace rules::testing
