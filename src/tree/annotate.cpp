#include "tree/annotate.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <absl/container/flat_hash_map.h>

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
// without a walk: the nodes of the files the findings are in, in one list sorted
// by file (numbered), line, column and pre-order, and for each file and line
// from 1 on the first node of that line in pre-order, as a walk finds them. The
// nodes of other files are walked through, not indexed.
class TargetIndex {
 public:
  TargetIndex(Node& root, const std::vector<std::string_view>& files) {
    for (std::string_view file : files) files_.try_emplace(file, static_cast<uint32_t>(files_.size()));
    if (!files_.empty()) Add(root);
    std::sort(nodes_.begin(), nodes_.end(), [](const Placed& a, const Placed& b) {
      return std::tie(a.File, a.Line, a.Column, a.Order) < std::tie(b.File, b.Line, b.Column, b.Order);
    });
    for (const Placed& node : nodes_) {
      if (node.Line < 1) continue;
      if (lines_.empty() || lines_.back().File != node.File || lines_.back().Line != node.Line) {
        lines_.push_back(node);
      } else if (node.Order < lines_.back().Order) {
        lines_.back() = node;
      }
    }
  }

  // The node a finding at the position belongs to: the last node in pre-order
  // that stands exactly there, else the first node on the nearest line at or
  // above it; nullptr when there is neither.
  Node* PickTarget(const std::string& file, int line, int column) const {
    auto found = files_.find(file);
    if (found == files_.end()) return nullptr;
    const Placed wanted{found->second, line, column, 0, nullptr};
    auto [first, last] = std::equal_range(nodes_.begin(), nodes_.end(), wanted, [](const Placed& a, const Placed& b) {
      return std::tie(a.File, a.Line, a.Column) < std::tie(b.File, b.Line, b.Column);
    });
    if (first != last) return std::prev(last)->Target;
    auto after = std::upper_bound(lines_.begin(), lines_.end(), wanted, [](const Placed& a, const Placed& b) {
      return std::tie(a.File, a.Line) < std::tie(b.File, b.Line);
    });
    if (after == lines_.begin() || std::prev(after)->File != wanted.File) return nullptr;
    return std::prev(after)->Target;
  }

 private:
  struct Placed {
    uint32_t File;
    int Line;
    int Column;
    uint32_t Order;  // in pre-order
    Node* Target;
  };

  void Add(Node& node) {
    if (auto file = files_.find(node.Location.File); file != files_.end())
      nodes_.push_back(
          {file->second, node.Location.Line, node.Location.Column, static_cast<uint32_t>(nodes_.size()), &node});
    for (const NodePtr& child : node.Children) Add(*child);
  }

  // The files' names are those of the findings' locations, which outlive the index.
  absl::flat_hash_map<std::string_view, uint32_t> files_;
  std::vector<Placed> nodes_;
  std::vector<Placed> lines_;  // the first node of each line
};

}  // namespace

Severity Bubble(Node& node) {
  for (const NodePtr& child : node.Children) {
    Severity below = Bubble(*child);
    if (below > node.Severity) node.Severity = below;
  }
  return node.Severity;
}

void Annotate(const NodePtr& root, const std::vector<diag::Diagnostic>& diagnostics) {
  if (!root) return;
  // Info and hint leave no mark: only the files of errors and warnings are indexed.
  std::vector<std::string_view> files;
  for (const diag::Diagnostic& diagnostic : diagnostics) {
    if (TreeSeverity(diagnostic.Severity) != Severity::kNone) files.push_back(diagnostic.Location.File);
  }
  const TargetIndex targets(*root, files);
  for (const diag::Diagnostic& diagnostic : diagnostics) {
    Severity severity = TreeSeverity(diagnostic.Severity);
    if (severity == Severity::kNone) continue;
    Node* target = targets.PickTarget(diagnostic.Location.File, diagnostic.Location.Line, diagnostic.Location.Column);
    if (target && severity > target->Severity) target->Severity = severity;
  }
  Bubble(*root);
}

}  // namespace tree
