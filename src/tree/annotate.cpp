#include "tree/annotate.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

namespace tree {

namespace {

Severity TreeSeverity(diag::Severity severity) {
  switch (severity) {
    case diag::Severity::kError: return Severity::kError;
    case diag::Severity::kWarning: return Severity::kWarning;
    default: return Severity::kNone;
  }
}

// Where findings land, indexed once per tree so that each finding is placed
// without a walk: per file, the nodes in pre-order kept by line, and the node that
// stands exactly at each position (the last one in pre-order, as a walk finds it).
class TargetIndex {
 public:
  explicit TargetIndex(Node& root) {
    Add(root);
    // Stable: the nodes of one line stay in pre-order, so the first is the walk's.
    for (auto& [file, nodes] : files_)
      std::stable_sort(nodes.ByLine.begin(), nodes.ByLine.end(),
                       [](const Lined& a, const Lined& b) { return a.Line < b.Line; });
  }

  // The node the exact position names, else the first node on the nearest line at
  // or above it.
  Node* Pick(const std::string& file, int line, int column) const {
    auto found = files_.find(file);
    if (found == files_.end()) return nullptr;
    const FileNodes& nodes = found->second;
    if (auto exact = nodes.Exact.find(Position(line, column)); exact != nodes.Exact.end()) return exact->second;
    auto after = std::upper_bound(nodes.ByLine.begin(), nodes.ByLine.end(), line,
                                  [](int wanted, const Lined& node) { return wanted < node.Line; });
    if (after == nodes.ByLine.begin()) return nullptr;
    int nearest = std::prev(after)->Line;
    return std::lower_bound(nodes.ByLine.begin(), after, nearest,
                            [](const Lined& node, int wanted) { return node.Line < wanted; })
        ->Target;
  }

 private:
  struct Lined {
    int Line;
    Node* Target;
  };
  struct FileNodes {
    std::vector<Lined> ByLine;                  // lines from 1 on
    std::unordered_map<uint64_t, Node*> Exact;  // position -> last node there
  };

  static uint64_t Position(int line, int column) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(line)) << 32) | static_cast<uint32_t>(column);
  }

  void Add(Node& node) {
    FileNodes& nodes = files_[node.Location.File];
    nodes.Exact[Position(node.Location.Line, node.Location.Column)] = &node;
    if (node.Location.Line >= 1) nodes.ByLine.push_back({node.Location.Line, &node});
    for (const NodePtr& child : node.Children) Add(*child);
  }

  std::unordered_map<std::string, FileNodes> files_;
};

}  // namespace

Node* PickTarget(Node& root, const std::string& file, int line, int column) {
  return TargetIndex(root).Pick(file, line, column);
}

Severity Bubble(Node& node) {
  for (const NodePtr& child : node.Children) {
    Severity below = Bubble(*child);
    if (below > node.Severity) node.Severity = below;
  }
  return node.Severity;
}

void Annotate(const NodePtr& root, const std::vector<diag::Diagnostic>& diagnostics) {
  if (!root) return;
  const TargetIndex targets(*root);
  for (const diag::Diagnostic& diagnostic : diagnostics) {
    Node* target = targets.Pick(diagnostic.Location.File, diagnostic.Location.Line, diagnostic.Location.Column);
    if (!target) continue;
    Severity severity = TreeSeverity(diagnostic.Severity);
    if (severity > target->Severity) target->Severity = severity;
  }
  Bubble(*root);
}

}  // namespace tree
