#include "tree/annotate.h"

#include <climits>

namespace tree {

namespace {

Severity treeSeverity(diag::Severity severity) {
  switch (severity) {
    case diag::Severity::Error: return Severity::Error;
    case diag::Severity::Warning: return Severity::Warning;
    default: return Severity::None;
  }
}

// The two results of one pickTarget walk.
struct Search {
  const std::string& file;
  int line;
  int column;
  Node* exact = nullptr;
  Node* nearest = nullptr;
  int bestLine = INT_MIN;
};

void visit(Node& node, Search& search) {
  if (node.Location.File == search.file) {
    if (node.Location.Line == search.line && node.Location.Column == search.column) {
      search.exact = &node;
    } else if (node.Location.Line >= 1 && node.Location.Line <= search.line && node.Location.Line > search.bestLine) {
      search.nearest = &node;
      search.bestLine = node.Location.Line;
    }
  }
  for (const NodePtr& child : node.Children) visit(*child, search);
}

}  // namespace

Node* PickTarget(Node& root, const std::string& file, int line, int column) {
  Search search{file, line, column};
  visit(root, search);
  return search.exact ? search.exact : search.nearest;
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
    Severity severity = treeSeverity(diagnostic.Severity);
    if (severity > target->Severity) target->Severity = severity;
  }
  Bubble(*root);
}

}  // namespace tree
