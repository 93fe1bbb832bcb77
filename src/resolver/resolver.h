#pragma once
// Reference resolution: indexes every document of the parsed files into a fresh
// Model, reports names taken twice, then checks every reference between documents.
// It never fails; what it cannot key it skips without a word (validation has
// already reported such documents). Every diagnostic it returns is an error.

#include <cstddef>
#include <span>
#include <vector>

#include "diag/diagnostic.h"
#include "model/model.h"
#include "parser/parsed_file.h"

namespace resolver {

struct Resolution {
  model::Model Model;
  // The duplicate diagnostics in document order, then the reference diagnostics
  // in the fixed order of the checks.
  std::vector<diag::Diagnostic> Diagnostics;
};

// files: in the loader's path order. The model's views point into them, so they
// must outlive the returned model. workers: the threads the work is spread over,
// 0 for one per core; the result is the same whatever their number.
Resolution Resolve(std::span<const parser::ParsedFile> files, size_t workers = 0);

}  // namespace resolver
