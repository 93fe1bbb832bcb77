#pragma once
// Marks the display tree with the findings of a lint run: each node gets the worst
// error or warning found on it or anywhere below it.

#include <vector>

#include "diag/diagnostic.h"
#include "tree/node.h"

namespace tree {

// Gives every diagnostic's severity to the node it belongs to (pickTarget), never
// lowering a mark, then bubbles the marks up. Info and hint leave no mark; a
// diagnostic that belongs to no node is passed over. Nothing for an absent root.
void Annotate(const NodePtr& root, const std::vector<diag::Diagnostic>& diagnostics);

// The node a finding at (file, line, column) belongs to, walking the tree in
// pre-order among the nodes of that file: the last node whose name stands exactly
// there, else the first node on the nearest line at or above `line`; nullptr when
// there is neither.
Node* PickTarget(Node& root, const std::string& file, int line, int column);

// Gives each node of the subtree the worst severity of itself and its descendants;
// returns the node's new severity.
Severity Bubble(Node& node);

}  // namespace tree
