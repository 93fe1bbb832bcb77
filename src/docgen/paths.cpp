/*
 * Turns a node's chain of kind and name segments into its page path and its "dorv:" reference,
 * links one page to another by a relative path, and checks that a page path stays inside the
 * output folder. Path work goes through CleanParts, which drops empty and "." parts, so a name
 * holding a slash splits into folders.
 */
#include "docgen/paths.h"

#include <algorithm>

#include "model/kinds.h"
#include "tree/support.h"

namespace docgen {

namespace {

// The parts of a slash path, without empty and "." parts.
std::vector<std::string_view> CleanParts(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  // The <= lets the loop run once more after a trailing slash, so the last part is read. Start
  // then passes the size and the loop ends.
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    std::string_view part = path.substr(start, slash - start);
    if (!part.empty() && part != ".") parts.push_back(part);
    start = slash + 1;
  }
  return parts;
}

}  // namespace

bool IsFolderKind(std::string_view kind) {
  const model::KindRow* row = model::FindKind(kind);
  return row != nullptr && row->Folder;
}

std::string PagePath(const std::vector<Segment>& segments) {
  if (segments.empty()) return "";
  std::string raw;
  for (size_t i = 0; i < segments.size(); ++i) {
    if (i > 0) raw += '/';
    raw += segments[i].Kind;
    raw += '_';
    raw += segments[i].Name;
  }
  // A folder kind gets a README inside its own folder, for example "domain_sales/README.md", and
  // any other kind gets "domain_sales.md".
  raw += IsFolderKind(segments.back().Kind) ? "/README.md" : ".md";
  return tree::Join(CleanParts(raw), "/");
}

std::string Reference(const std::vector<Segment>& segments) {
  std::string reference = "dorv:";
  for (size_t i = 0; i < segments.size(); ++i) {
    if (i > 0) reference += '/';
    reference += segments[i].Kind;
    reference += '=';
    reference += segments[i].Name;
  }
  return reference;
}

std::string RelativeLink(std::string_view from, std::string_view to) {
  std::vector<std::string_view> base = CleanParts(from);
  if (!base.empty()) base.pop_back();  // the folder of the page
  std::vector<std::string_view> target = CleanParts(to);

  size_t common = 0;
  while (common < base.size() && common < target.size() && base[common] == target[common]) ++common;
  // Climbing out of a ".." part would need to know what lies above it.
  for (size_t i = common; i < base.size(); ++i) {
    if (base[i] == "..") return std::string(to);
  }

  // From "a/b/x.md" to "a/c/y.md", base is [a, b] and common is 1, so the parts are [.., c, y.md],
  // which gives "../c/y.md".
  std::vector<std::string_view> parts(base.size() - common, "..");
  parts.insert(parts.end(), target.begin() + static_cast<std::ptrdiff_t>(common), target.end());
  // The target is the page's own folder.
  if (parts.empty()) return ".";
  return tree::Join(parts, "/");
}

bool StaysInsideOutput(std::string_view pagePath) {
  if (pagePath.empty() || pagePath.find('\0') != std::string_view::npos) return false;
  std::vector<std::string_view> parts = CleanParts(pagePath);
  // A leading slash makes the path absolute, so it is rejected even when its parts are otherwise
  // acceptable.
  return !parts.empty() && pagePath.front() != '/' &&
         std::none_of(parts.begin(), parts.end(), [](std::string_view part) { return part == ".."; });
}

}  // namespace docgen
