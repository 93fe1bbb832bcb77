/*
 * Derives a rule's documentation anchor and link from its identifier and extension.
 */
#include "rules/rule.h"

#include "base/settings.h"

namespace rules {

// This accepts only identifiers with exactly two slashes. No slash, one slash or three or more
// slashes give two empty views, which point into nothing.
std::pair<std::string_view, std::string_view> Meta::splitID() const {
  std::string_view id = ID;
  size_t first = id.find('/');
  if (first == std::string_view::npos) return {};
  size_t second = id.find('/', first + 1);
  if (second == std::string_view::npos) return {};
  if (id.find('/', second + 1) != std::string_view::npos) return {};
  // For "dorv/structure/ambiguous-name", the slashes sit at 4 and 14, giving "structure" (start 5,
  // length 9) and "ambiguous-name".
  return {id.substr(first + 1, second - first - 1), id.substr(second + 1)};
}

std::string Meta::Anchor() const {
  // With a malformed identifier both parts are empty and the anchor is just "-".
  auto [category, name] = splitID();
  std::string anchor(category);
  anchor += '-';
  anchor += name;
  return anchor;
}

std::string Meta::DocumentationURL() const {
  std::string url(base::kDocumentationSite);
  // A core rule has an empty extension, so its link goes to the shared rule list.
  if (!Extension.empty()) {
    url += "/extensions/";
    url += Extension;
  }
  url += "/reference/linter-rules/#";
  url += Anchor();
  return url;
}

}  // namespace rules
