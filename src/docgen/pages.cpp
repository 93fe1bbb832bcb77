#include "docgen/pages.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "docgen/generator.h"
#include "msg/format.h"
#include "tree/builder.h"

namespace docgen {

namespace {

// Pre-order over the subtree; "model" nodes are passed through, never visited.
template <class Visit>
void Walk(const tree::Node& node, const Visit& visit) {
  if (node.Kind != tree::kModelKind) visit(node);
  for (const tree::NodePtr& child : node.Children) Walk(*child, visit);
}

}  // namespace

Generator::Generator(const model::Model& model, tree::NodePtr root) : model_(model), root_(std::move(root)) {}

Generator::LocationKey Generator::KeyOf(const model::DocumentViewBase& document) {
  diag::Location location = document.Root().Location();
  return {std::move(location.File), location.Line, location.Column};
}

void Generator::Index(const tree::Node& node, std::vector<Segment> segments) {
  // Every copy of a context mapping gets the same top-level page and reference.
  if (node.Is<model::ContextMappingView>()) segments.clear();
  segments.push_back(Segment{node.Kind, node.Name});
  paths_[&node] = PagePath(segments);
  references_[&node] = Reference(segments);
  if (node.Document.Exists()) byLocation_[KeyOf(node.Document)] = &node;
  for (const tree::NodePtr& child : node.Children) Index(*child, segments);
}

void Generator::Select(const tree::Node& narrowed) {
  Walk(narrowed, [this](const tree::Node& node) { selected_.insert(&node); });
}

base::Result<std::vector<Page>> Generator::Build(const std::vector<std::string>& segments) {
  for (const tree::NodePtr& child : root_->Children) Index(*child, {});

  base::Result<tree::NodePtr> narrowed = tree::Narrow(root_, segments);
  if (!narrowed.ok()) return narrowed.error();
  Select(**narrowed);

  std::vector<Page> pages;
  std::unordered_set<std::string_view> emitted;
  if (narrowed->get() == root_.get()) {
    pages.push_back(Page{std::string(kRootPage), RenderRoot()});
    emitted.insert(kRootPage);
  }

  std::optional<base::Error> failure;
  Walk(*root_, [&](const tree::Node& node) {
    if (failure || selected_.count(&node) == 0) return;
    const std::string& path = paths_.at(&node);
    // The first node of a path wins, so a context mapping has one page.
    if (!emitted.insert(path).second) return;
    if (!StaysInsideOutput(path)) {
      failure = msg::Errorf("cannot write the page of %q: its path %q does not stay inside the output directory",
                            references_.at(&node), path);
      return;
    }
    pages.push_back(Page{path, RenderPage(node)});
  });
  if (failure) return *failure;

  std::sort(pages.begin(), pages.end(), [](const Page& a, const Page& b) { return a.Path < b.Path; });
  return pages;
}

base::Result<std::vector<Page>> Build(const model::Model& model, const std::vector<std::string>& segments) {
  return Generator(model, tree::Build(model, true)).Build(segments);
}

}  // namespace docgen
