#pragma once
// Reads a whole file the way a careful linter does: its size first, then one read.

#include <string>

namespace bench {

// Replaces `text` with the file's bytes; false when the file cannot be read.
bool ReadFile(const std::string& path, std::string& text);

}  // namespace bench
