#pragma once
// One model file after parsing: its path and its YAML documents in file order.
// The file owns the trees and the path; every ast::Node of its documents points
// into them, so a ParsedFile must outlive every Node, view and model built from
// it. Moving a ParsedFile keeps those pointers valid (both live on the heap).

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ast/node.h"
#include "yaml/node.h"

namespace parser {

class ParsedFile {
 public:
  explicit ParsedFile(std::string path) : path_(std::make_unique<std::string>(std::move(path))) {}
  ParsedFile(ParsedFile&&) = default;
  ParsedFile& operator=(ParsedFile&&) = default;

  // The path as the loader found it; the File() of every Node of this file.
  const std::string& Path() const { return *path_; }

  // The root Node of each document, in file order.
  const std::vector<ast::Node>& Documents() const { return documents_; }

  // The trees the documents point into, in the same order.
  const std::vector<std::unique_ptr<yaml::Document>>& Trees() const { return trees_; }

  // Takes ownership of the next document's tree and appends its root Node.
  const ast::Node& AddDocument(std::unique_ptr<yaml::Document> tree) {
    documents_.push_back(ast::NewNode(tree->Root(), path_.get()));
    trees_.push_back(std::move(tree));
    return documents_.back();
  }

 private:
  std::unique_ptr<std::string> path_;
  std::vector<ast::Node> documents_;
  std::vector<std::unique_ptr<yaml::Document>> trees_;
};

}  // namespace parser
