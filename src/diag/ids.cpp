/*
 * Derives an identifier's documentation anchor and link. Both go through SplitID, so any
 * identifier without exactly two slashes gets the anchor "-".
 */
#include "diag/ids.h"

#include "base/settings.h"

namespace diag {

std::pair<std::string_view, std::string_view> SplitID(std::string_view id) {
  size_t first = id.find('/');
  if (first == std::string_view::npos) return {};
  size_t second = id.find('/', first + 1);
  if (second == std::string_view::npos) return {};
  if (id.find('/', second + 1) != std::string_view::npos) return {};
  // For "dorv/structure/duplicate-name", first is 4 and second is 14, which gives "structure" and
  // "duplicate-name".
  return {id.substr(first + 1, second - first - 1), id.substr(second + 1)};
}

std::string Anchor(std::string_view id) {
  auto [category, name] = SplitID(id);
  std::string anchor(category);
  anchor += '-';
  anchor += name;
  return anchor;
}

std::string DocumentationURL(std::string_view id, std::string_view extension) {
  std::string url(base::kDocumentationSite);
  // An extension's rules are listed under a path of their own on the site.
  if (!extension.empty()) {
    url += "/extensions/";
    url += extension;
  }
  url += "/reference/linter-rules/#";
  url += Anchor(id);
  return url;
}

}  // namespace diag
