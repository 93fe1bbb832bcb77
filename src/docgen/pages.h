#pragma once
// The documentation of a model as a set of Markdown pages: one per element of the
// display tree that a model path selects, plus README.md for the whole model.

#include <string>
#include <vector>

#include "base/error.h"
#include "model/model.h"

namespace docgen {

// One output file.
struct Page {
  // Relative to the output folder, parts separated by "/".
  std::string Path;
  std::string Content;
  friend bool operator==(const Page&, const Page&) = default;
};

// The pages for the model and the segments of a model path (empty: the whole
// model, with README.md first), sorted by Path in byte order. Fails when the path
// names no element, and when a selected element's page would not lie inside the
// output folder (a name with a ".." part or a NUL byte); nothing is written then.
base::Result<std::vector<Page>> Build(const model::Model& model, const std::vector<std::string>& segments);

}  // namespace docgen
