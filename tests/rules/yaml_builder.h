#pragma once
// Builds small YAML node trees in memory, so rule tests need no reader. Nodes are
// named by their index; Node() turns one into an ast::Node.

#include <cstdint>
#include <initializer_list>
#include <memory>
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
  uint32_t Scalar(std::string value, std::string tag = "!!str") {
    uint32_t node = next(yaml::NodeType::kScalar);
    tree_.SetText(node, value);
    tree_.SetTag(node, tag);
    return node;
  }
  uint32_t Null() { return Scalar("null", "!!null"); }

  uint32_t Seq(std::initializer_list<uint32_t> items) {
    uint32_t node = next(yaml::NodeType::kSequence);
    tree_.SetChildren(node, std::span<const uint32_t>(items.begin(), items.size()));
    return node;
  }

  // Keys are text scalars, in the order given.
  uint32_t Map(std::initializer_list<std::pair<std::string, uint32_t>> pairs) {
    uint32_t node = next(yaml::NodeType::kMapping);
    std::vector<uint32_t> children;
    for (const auto& [key, value] : pairs) {
      children.push_back(Scalar(key));
      children.push_back(value);
    }
    tree_.SetChildren(node, children);
    return node;
  }

  // Nodes of one snapshot of the tree compare equal; a snapshot is taken again
  // only after nodes were added.
  ast::Node Node(uint32_t node) {
    if (snapshots_.empty() || snapshots_.back()->NodeCount() != tree_.NodeCount())
      snapshots_.push_back(tree_.Snapshot());
    const yaml::Tree* tree = snapshots_.back().get();
    return ast::Node(tree, tree->At(node), &file_);
  }

 private:
  // Every node gets its own line, so locations tell nodes apart.
  uint32_t next(yaml::NodeType type) { return tree_.Add(type, ++line_, 1); }

  std::string file_;
  yaml::TreeBuilder tree_;
  std::vector<std::shared_ptr<const yaml::Tree>> snapshots_;
  uint32_t line_ = 0;
};

}  // namespace rules::testing
