#pragma once
// The display tree: one node per model element, nested as the model nests them,
// each with a one-line summary (tags and statistics) and optional detail lines.
// `view` draws it and the documentation generator turns it into pages.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "diag/diagnostic.h"
#include "model/kinds.h"
#include "model/views.h"

namespace tree {

// The worst finding at or below a node; the order of the values is their rank.
enum class Severity { kNone = 0, kWarning = 1, kError = 2 };

// "error", "warning", or "" for no finding.
std::string_view SeverityText(Severity severity);

// Where an element's name stands: the file as the loader gave it and the 1-based
// line and column of the `name` value; all zero when there is no `name` key.
using SourceLocation = diag::Location;

struct Node;
// Children are shared so that a selection made by Narrow can group nodes that
// stay owned by the tree; a node is identified by its address.
using NodePtr = std::shared_ptr<Node>;

struct Node {
  // "model" for the root and for a grouping of several selected nodes, otherwise
  // the element's kind ("domain", "bounded-context", ...).
  std::string Kind;
  // The text of the document's `name`; empty when it has none, and for "model".
  std::string Name;
  // Qualifiers, drawn in parentheses after the name.
  std::vector<std::string> Tags;
  // Short facts, drawn after the tags joined with " · ".
  std::vector<std::string> Stats;
  // Detail lines; filled only when details were asked for.
  std::vector<std::string> Lines;
  // In display order: the kind groups in their fixed order, each sorted by name.
  std::vector<NodePtr> Children;
  // Left empty by the builders; set only by Annotate.
  tree::Severity Severity = tree::Severity::kNone;
  SourceLocation Location;
  // The element's document; absent for "model".
  model::DocumentViewBase Document;

  // The node draws an element of the kind whose documents View reads.
  template <class View>
  bool Is() const {
    return Kind == model::RowOf<View>().Kind;
  }
};

inline constexpr std::string_view kModelKind = "model";

}  // namespace tree
