#pragma once
// YAML text read by the real reader, its documents as ast::Nodes of one model
// file: for the tests of what Node and its indexes read from real trees.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ast/node.h"
#include "diag/texts.h"
#include "yaml/reader.h"

namespace ast::testing {

class Parsed {
 public:
  explicit Parsed(std::string text) : text_(std::move(text)) {
    auto documents = yaml::ReadAll(text_);
    EXPECT_TRUE(documents.ok()) << documents.error().Message();
    if (documents.ok()) documents_ = std::move(*documents);
  }
  // Document i's root; the absent node past the last document.
  ast::Node Document(size_t i = 0) const {
    return i < documents_.size() ? ast::NewNode(documents_[i]->tree(), documents_[i]->Root(), file_) : ast::Node();
  }
  size_t Size() const { return documents_.size(); }

 private:
  std::string text_;
  diag::SharedText file_ = "model.dorv.yaml";
  std::vector<std::unique_ptr<yaml::Document>> documents_;
};

}  // namespace ast::testing
