#pragma once
// The floor's two steps, shared by bench-yaml-floor and bench-phases: reading a
// file whole, and running libyaml's event parser over its text, building nothing.

#include <cstddef>
#include <string>

namespace bench {

// Replaces `text` with the file's bytes, read with one `read` of its size; false
// when the file cannot be read.
bool ReadFile(const std::string& path, std::string& text);

struct EventCounts {
  size_t documents = 0;
  size_t events = 0;
};

// Parses `text` to the end of the stream and adds what it saw to `counts`; false
// on a YAML error.
bool ParseEvents(const std::string& text, EventCounts& counts);

}  // namespace bench
