#pragma once
// Builds documentation pages from YAML text: the text is parsed and resolved as
// the pipeline would, and the parsed files outlive the pages' model.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "docgen/pages.h"
#include "model/fixture.h"
#include "resolver/resolver.h"

namespace docgen_testing {

using testing_model::Doc;
using testing_model::kGivenWhenThen;

class PagesTest : public ::testing::Test {
 protected:
  // The pages of one file's documents, by path; the order Build gave is kept in paths_.
  std::map<std::string, std::string> Pages(const std::string& text, const std::vector<std::string>& segments = {}) {
    base::Result<std::vector<docgen::Page>> pages = Build(text, segments);
    if (!pages.ok()) {
      ADD_FAILURE() << pages.error().Message();
      return {};
    }
    std::map<std::string, std::string> byPath;
    paths_.clear();
    for (const docgen::Page& page : *pages) {
      paths_.push_back(page.Path);
      byPath[page.Path] = page.Content;
    }
    return byPath;
  }

  base::Result<std::vector<docgen::Page>> Build(const std::string& text, const std::vector<std::string>& segments) {
    files_.clear();
    files_.push_back(testing_model::Parse("m.dorv.yaml", text));
    resolution_ = resolver::Resolve(files_);
    return docgen::Build(resolution_.Model, segments);
  }

  std::vector<std::string> paths_;
  std::vector<parser::ParsedFile> files_;
  resolver::Resolution resolution_;
};

}  // namespace docgen_testing
