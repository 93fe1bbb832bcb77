#pragma once
// Marks the display tree with the findings of a lint run: each node gets the worst
// error or warning found on it or anywhere below it.

#include <vector>

#include "diag/diagnostic.h"
#include "tree/node.h"

namespace tree {

// Gives every diagnostic's severity to the node it belongs to, never lowering a
// mark, then bubbles the marks up. A finding at (file, line, column) belongs,
// among the nodes of that file in pre-order, to the last node whose name stands
// exactly there, else to the first node on the nearest line at or above `line`,
// else to none. Info and hint leave no mark; a diagnostic that belongs to no
// node is passed over. Nothing for an absent root.
void Annotate(const NodePtr& root, const std::vector<diag::Diagnostic>& diagnostics);

// Gives each node of the subtree the worst severity of itself and its descendants;
// returns the node's new severity.
Severity Bubble(Node& node);

}  // namespace tree
