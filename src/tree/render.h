#pragma once
// Draws the display tree as an outline with box-drawing connectors: one header
// line per node (kind, name, tags, severity mark, statistics), optionally followed
// by its detail lines, with optional ANSI colour.

#include <string>

#include "tree/node.h"

namespace tree {

// The outline of a node and its subtree. A "model" node is never drawn itself:
// its children start at the first column. The empty text for an absent node.
std::string Render(const Node* node, bool color, bool withDetails);

// One node's header: kind, a blank, the name, then " (tags)", the mark (" ✗" for
// an error, " ⚠" for a warning) and "  " with the statistics joined by " · ".
std::string FormatHeader(const Node& node, bool color);

}  // namespace tree
