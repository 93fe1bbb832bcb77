#pragma once
// The model-path argument of `view`, `documentation` and `glossary`
// ("<domain>/<bounded-context>/<aggregate>"), split into its segments before
// anything is loaded. What the segments select is up to each command.

#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"

namespace modelpath {

// Splits a model path at "/". The empty path selects the whole model (no segments);
// one trailing slash is ignored; a leading slash or an empty segment is an error.
// Segments are kept exactly as written.
base::Result<std::vector<std::string>> ParsePath(std::string_view path);

}  // namespace modelpath
