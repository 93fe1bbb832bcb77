#pragma once
// Building the display tree from a resolved model, and selecting the part of it
// that a model path names.

#include <string>
#include <vector>

#include "base/error.h"
#include "model/model.h"
#include "tree/node.h"

namespace tree {

// The whole tree: a "model" root holding one node per domain, by name, each with
// the elements the model nests under it. `withDetails` decides only whether the
// detail lines are filled. Never fails; reads the model only, and the returned
// nodes' documents point into it.
NodePtr Build(const model::Model& model, bool withDetails);

// The part of the tree that the segments of a model path select: the root for no
// segments; else, segment by segment, every child of the nodes selected so far
// whose name equals the segment. One node is returned itself; several come as
// the children of a new "model" node. A segment that matches nothing fails with
// "no element %q under %q" (or "... under model root" at the first segment).
base::Result<NodePtr> Narrow(const NodePtr& root, const std::vector<std::string>& segments);

}  // namespace tree
