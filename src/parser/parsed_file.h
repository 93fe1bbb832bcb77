#pragma once
// One model file after parsing: its path and its YAML documents in file order.
// The file owns the trees; every ast::Node of its documents points into them,
// so a ParsedFile must outlive every Node, view and model built from it. Moving
// a ParsedFile keeps those pointers valid (the trees live on the heap, and the
// path is the process's copy).

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ast/node.h"
#include "yaml/node.h"

namespace parser {

// What later stages look up in every document, read once when it is added: the
// texts of its apiVersion, kind and name (empty when absent or not text) and its
// scope mapping (absent when the document has none).
struct DocumentFields {
  std::string_view APIVersion;
  std::string_view Kind;
  std::string_view Name;
  ast::Node Scope;
};

class ParsedFile {
 public:
  explicit ParsedFile(const std::string& path) : path_(path) {}
  ParsedFile(ParsedFile&&) = default;
  ParsedFile& operator=(ParsedFile&&) = default;

  // The path as the loader found it; the File() of every Node of this file.
  const std::string& Path() const { return path_.str(); }

  // The root Node of each document, in file order.
  const std::vector<ast::Node>& Documents() const { return documents_; }

  // The fields of each document, in the same order as Documents().
  const std::vector<DocumentFields>& Fields() const { return fields_; }
  const DocumentFields& FieldsOf(size_t document) const { return fields_[document]; }

  // Room for `count` documents, so that adding them moves nothing.
  void ReserveDocuments(size_t count) {
    documents_.reserve(count);
    fields_.reserve(count);
  }

  // Appends the root Node of one document; the file keeps its tree alive.
  const ast::Node& AddDocument(const std::shared_ptr<const yaml::Tree>& tree, const yaml::RawNode* root) {
    if (trees_.empty() || trees_.back() != tree) trees_.push_back(tree);
    documents_.push_back(ast::NewNode(*tree, root, path_));
    fields_.push_back(ReadFields(documents_.back()));
    return documents_.back();
  }
  const ast::Node& AddDocument(std::unique_ptr<yaml::Document> document) {
    return AddDocument(document->SharedTree(), document->Root());
  }

 private:
  static DocumentFields ReadFields(const ast::Node& root) {
    auto text = [&](std::string_view key) { return root.Field(key).Text().value_or(std::string_view()); };
    return DocumentFields{text("apiVersion"), text("kind"), text("name"), root.Field("scope")};
  }

  diag::SharedText path_;  // the process's copy, which every Node of the file shares
  std::vector<ast::Node> documents_;
  std::vector<DocumentFields> fields_;
  std::vector<std::shared_ptr<const yaml::Tree>> trees_;
};

}  // namespace parser
