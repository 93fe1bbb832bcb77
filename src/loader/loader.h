#pragma once
// Finds the model files below a folder.

#include <string>
#include <vector>

#include "base/error.h"
#include "fs/file_system.h"

namespace loader {

// Every entry below `dir` that is not a folder and whose own name ends with
// ".dorv.yaml" (byte for byte), sorted in byte order. Every folder is entered,
// hidden ones and schemas/ included; links are not followed into folders. Each
// path is `dir` joined with the entry's relative path and cleaned, so "." gives
// paths without a "./" prefix. `files` is the disk it looks at.
//
// Errors: "cannot access %q: ..." when `dir` cannot be read, "%q is not a
// directory", an unreadable subfolder's error unchanged, and "no dorv files found".
base::Result<std::vector<std::string>> Walk(const std::string& dir, fs::FileSystem& files = fs::Disk());

}  // namespace loader
