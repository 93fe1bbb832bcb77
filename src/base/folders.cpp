/*
 * Turns errno values into lower-case text and creates a folder path one prefix at a time with
 * mkdir, treating an already existing directory as success.
 */
#include "base/folders.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstring>

namespace base {

std::string ErrorText(int error_number) {
  char buffer[256];
  std::string text = ::strerror_r(error_number, buffer, sizeof buffer);
  // Only the first letter is lowered, so "No such file" becomes "no such file".
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

Status MakeFolders(const std::string& path) {
  for (size_t end = 0; end != std::string::npos;) {
    // For "a/b/c" the prefixes are "a", "a/b" and "a/b/c". A doubled slash yields a slash-ended
    // prefix, which is skipped.
    end = path.find('/', end + 1);
    std::string prefix = path.substr(0, end);
    if (prefix.empty() || prefix.back() == '/') continue;
    if (::mkdir(prefix.c_str(), 0755) == 0) continue;
    int error = errno;
    struct stat status;
    if (error == EEXIST && ::stat(prefix.c_str(), &status) == 0) {
      if (S_ISDIR(status.st_mode)) continue;
      // EEXIST on something that is not a directory is reported as ENOTDIR.
      error = ENOTDIR;
    }
    return Error("mkdir " + prefix + ": " + ErrorText(error));
  }
  return Status::Ok();
}

}  // namespace base
