#pragma once
// Turns the validator's error tree for one document into diagnostics at the
// document's nodes.

#include <string>
#include <vector>

#include "ast/node.h"
#include "diag/diagnostic.h"
#include "jsonschema/error.h"

namespace parser {

// The node an instance location names: walked from `root` key by key (mappings)
// and index by index (sequences); where the path leaves the tree, the deepest
// node reached. A token that is no decimal index stops the walk at its sequence.
ast::Node Locate(const ast::Node& root, const std::vector<std::string>& tokens);

// The diagnostics of one failed validation, depth first in the validator's order.
// Groups and the combinators report only through their causes; leaves become
// type-mismatch, unknown-field, missing-required-field or constraint-violation
// diagnostics.
std::vector<diag::Diagnostic> Flatten(const jsonschema::Error& error, const ast::Node& root);

}  // namespace parser
