#pragma once
// Where each documentation page lies and how pages name one another: the page
// path of an element, its "dorv:" reference (for text where no link is
// possible), and the relative link from one page to another.

#include <string>
#include <string_view>
#include <vector>

namespace docgen {

// One step of an element's position in the display tree.
struct Segment {
  std::string Kind;
  std::string Name;
};

// True for the kinds whose page is a folder with a README.md: domain, bounded
// context, aggregate, dynamic consistency boundary, process manager, read model.
bool IsFolderKind(std::string_view kind);

// The page of the element the segments lead to: each segment becomes
// "<kind>_<name>", the last one followed by "/README.md" for a folder kind and by
// ".md" otherwise; the parts are joined with "/" and empty and "." parts dropped.
// Nothing is escaped, so a name holding "/" adds folder levels.
std::string PagePath(const std::vector<Segment>& segments);

// "dorv:" and the segments as "<kind>=<name>" joined by "/".
std::string Reference(const std::vector<Segment>& segments);

// The path of page `to` seen from the folder of page `from` (both page paths):
// ".." for each folder to climb, then the rest of `to`; `to` itself when no
// relative path exists.
std::string RelativeLink(std::string_view from, std::string_view to);

// True when a page path may be joined to the output folder: no ".." part that
// could climb out of it and no NUL byte that the file system would cut it at.
bool StaysInsideOutput(std::string_view pagePath);

}  // namespace docgen
