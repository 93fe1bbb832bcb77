#pragma once
// The schema files as the build embedded them (see embed.cmake). Only the schema
// package reads this; everyone else goes through schema.h.

#include <span>
#include <string_view>

namespace schema::embedded {

struct EmbeddedFile {
  std::string_view Path;   // slash-separated, relative to the tree root
  std::string_view Bytes;  // the file's content, in read-only static storage
};

// Every embedded file, in the order the build listed them.
std::span<const EmbeddedFile> Files();

}  // namespace schema::embedded
