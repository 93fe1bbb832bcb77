#pragma once
// Builds small YAML node trees in memory, so rule tests need no reader. Nodes are
// named by their index; Node() turns one into an ast::Node.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ast/node.h"
#include "diag/texts.h"
#include "yaml/node.h"

namespace rules::testing {

class TreeBuilder {
 public:
  explicit TreeBuilder(std::string file = "model.dorv.yaml") : file_(file) {}

  // A plain scalar; the tag defaults to text.
  uint32_t Scalar(std::string value, std::string tag = "!!str") {
    uint32_t node = next(yaml::NodeType::kScalar);
    steps_.push_back([node, value = std::move(value), tag = std::move(tag)](yaml::TreeBuilder& tree) {
      tree.SetText(node, value);
      tree.SetTag(node, tag);
    });
    return node;
  }
  uint32_t Null() { return Scalar("null", "!!null"); }

  uint32_t Seq(std::initializer_list<uint32_t> items) {
    uint32_t node = next(yaml::NodeType::kSequence);
    SetChildren(node, std::vector<uint32_t>(items));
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
    SetChildren(node, std::move(children));
    return node;
  }

  // Nodes of one tree compare equal; the tree is built again, from every step
  // so far, only after nodes were added.
  ast::Node Node(uint32_t node) {
    if (trees_.empty() || trees_.back()->NodeCount() != nodeCount_) {
      yaml::TreeBuilder tree;
      for (const auto& step : steps_) step(tree);
      trees_.push_back(tree.Finish());
    }
    const yaml::Tree* tree = trees_.back().get();
    return ast::Node(tree, tree->At(node), file_);
  }

 private:
  // Every node gets its own line, so locations tell nodes apart.
  uint32_t next(yaml::NodeType type) {
    uint32_t line = ++nodeCount_;
    steps_.push_back([type, line](yaml::TreeBuilder& tree) { tree.Add(type, line, 1); });
    return line - 1;
  }
  void SetChildren(uint32_t node, std::vector<uint32_t> children) {
    steps_.push_back(
        [node, children = std::move(children)](yaml::TreeBuilder& tree) { tree.SetChildren(node, children); });
  }

  diag::SharedText file_;
  // What was added, in order, so that every tree built holds the same nodes at
  // the same indexes.
  std::vector<std::function<void(yaml::TreeBuilder&)>> steps_;
  uint32_t nodeCount_ = 0;
  // Every tree built: the nodes handed out keep pointing into theirs.
  std::vector<std::shared_ptr<const yaml::Tree>> trees_;
};

}  // namespace rules::testing
