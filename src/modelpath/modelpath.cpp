/*
 * Splits a slash-separated model path into its segments, or returns an error that quotes the path
 * when it starts with a slash or holds an empty segment.
 */
#include "modelpath/modelpath.h"

#include "msg/format.h"

namespace modelpath {

base::Result<std::vector<std::string>> ParsePath(std::string_view path) {
  std::vector<std::string> segments;
  if (path.empty()) return segments;
  if (path.front() == '/') return msg::Errorf("invalid path %q: leading slash", path);
  // Only one trailing slash is dropped, so "a//" becomes "a/" and then fails on its empty last
  // segment.
  if (path.back() == '/') path.remove_suffix(1);

  for (size_t start = 0;;) {
    size_t slash = path.find('/', start);
    // With no slash left, npos as the length takes the rest of the path.
    std::string_view segment = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
    if (segment.empty()) return msg::Errorf("invalid path %q: empty segment", path);
    segments.emplace_back(segment);
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return segments;
}

}  // namespace modelpath
