#pragma once
// Turns the validator's error tree for one document into diagnostics at the
// document's nodes.

#include <string>
#include <string_view>
#include <vector>

#include "ast/field_index.h"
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

// Flatten, one failure at a time: the diagnostics of each failure given to Add
// are appended to `out`. Adding the causes of an error one by one gives what
// Flatten gives for the error. The indexes of the mappings' keys it builds are
// kept from failure to failure.
class Flattener {
 public:
  Flattener(const ast::Node& root, std::vector<diag::Diagnostic>& out) : root_(root), out_(out) {}

  void Add(const jsonschema::Error& failure) { Visit(failure); }

 private:
  void Visit(const jsonschema::Error& error);
  void VisitCauses(const jsonschema::Error& error);
  diag::Diagnostic& Report(std::string_view ruleId, const std::string& message, const jsonschema::Error& error);
  ast::Node Find(const std::vector<std::string>& tokens);
  ast::Node ValueOf(const ast::Node& mapping, std::string_view key);

  ast::Node root_;
  ast::FieldIndexes indexes_;
  std::vector<diag::Diagnostic>& out_;
};

}  // namespace parser
