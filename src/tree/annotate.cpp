#include "tree/annotate.h"

#include <climits>

namespace tree {

namespace {

Severity TreeSeverity(diag::Severity severity) {
  switch (severity) {
    case diag::Severity::kError: return Severity::kError;
    case diag::Severity::kWarning: return Severity::kWarning;
    default: return Severity::kNone;
  }
}

// The two results of one pickTarget walk.
struct Search {
  const std::string& File;
  int Line;
  int Column;
  Node* Exact = nullptr;
  Node* Nearest = nullptr;
  int BestLine = INT_MIN;
};

void Visit(Node& node, Search& search) {
  if (node.Location.File == search.File) {
    if (node.Location.Line == search.Line && node.Location.Column == search.Column) {
      search.Exact = &node;
    } else if (node.Location.Line >= 1 && node.Location.Line <= search.Line && node.Location.Line > search.BestLine) {
      search.Nearest = &node;
      search.BestLine = node.Location.Line;
    }
  }
  for (const NodePtr& child : node.Children) Visit(*child, search);
}

}  // namespace

Node* PickTarget(Node& root, const std::string& file, int line, int column) {
  Search search{file, line, column};
  Visit(root, search);
  return search.Exact ? search.Exact : search.Nearest;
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
  for (const diag::Diagnostic& diagnostic : diagnostics) {
    Node* target = PickTarget(*root, diagnostic.Location.File, diagnostic.Location.Line, diagnostic.Location.Column);
    if (!target) continue;
    Severity severity = TreeSeverity(diagnostic.Severity);
    if (severity > target->Severity) target->Severity = severity;
  }
  Bubble(*root);
}

}  // namespace tree
