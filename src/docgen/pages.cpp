#include "docgen/pages.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>

#include <absl/container/flat_hash_set.h>

#include "base/workers.h"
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

Generator::Indexed Generator::RecordOf(const tree::Node& node, std::vector<Segment>& segments) {
  // Every copy of a context mapping gets the same top-level page and reference.
  if (node.Is<model::ContextMappingView>()) segments.clear();
  segments.push_back(Segment{node.Kind, node.Name});
  Indexed record{&node, PagePath(segments), Reference(segments), std::nullopt};
  if (node.Document.Exists()) record.Location = node.Document.Root().Location();
  return record;
}

void Generator::Index(const tree::Node& node, std::vector<Segment> segments, std::vector<Indexed>& records) {
  records.push_back(RecordOf(node, segments));
  for (const tree::NodePtr& child : node.Children) Index(*child, segments, records);
}

void Generator::IndexTree() {
  // The members of each top-level node are independent subtrees: their records
  // are made on the workers, then entered in pre-order, as one walk would enter
  // them (of two nodes of one document, the later keeps the location).
  struct Subtree {
    const tree::Node* Top;
    std::vector<Segment> Above;
    std::vector<Indexed> Records;
  };
  std::vector<Subtree> subtrees;
  for (const tree::NodePtr& top : root_->Children) {
    std::vector<Segment> segments;
    subtrees.push_back({nullptr, {}, {RecordOf(*top, segments)}});
    for (const tree::NodePtr& member : top->Children) subtrees.push_back({member.get(), segments, {}});
  }
  base::RunTasks(subtrees.size(), [&](size_t i) {
    Subtree& subtree = subtrees[i];
    if (subtree.Top) Index(*subtree.Top, std::move(subtree.Above), subtree.Records);
  });
  size_t nodes = 0;
  for (const Subtree& subtree : subtrees) nodes += subtree.Records.size();
  // Each table is filled by a task of its own.
  auto fill = [&](auto&& enter) {
    for (Subtree& subtree : subtrees) {
      for (Indexed& record : subtree.Records) enter(record);
    }
  };
  const std::function<void()> tables[] = {
      [&] {
        paths_.reserve(nodes);
        fill([&](Indexed& record) { paths_[record.Node] = std::move(record.Path); });
      },
      [&] {
        references_.reserve(nodes);
        fill([&](Indexed& record) { references_[record.Node] = std::move(record.Reference); });
      },
      [&] {
        byLocation_.reserve(nodes);
        fill([&](Indexed& record) {
          if (record.Location) byLocation_[*record.Location] = record.Node;
        });
      },
  };
  base::RunTasks(std::size(tables), [&](size_t i) { tables[i](); });
}

void Generator::Select(const tree::Node& narrowed) {
  selected_.reserve(paths_.size());
  Walk(narrowed, [this](const tree::Node& node) { selected_.insert(&node); });
}

base::Result<std::vector<Page>> Generator::Build(const std::vector<std::string>& segments) {
  IndexTree();

  base::Result<tree::NodePtr> narrowed = tree::Narrow(root_, segments);
  if (!narrowed.ok()) return narrowed.error();
  Select(**narrowed);

  // Which nodes get a page, and in which order, is decided on this thread;
  // the pages' contents are then rendered on the workers, since rendering only
  // reads the tables filled above, and each page's path is checked there.
  std::vector<const tree::Node*> owners;  // per page, its node; null for the root page
  absl::flat_hash_set<std::string_view> emitted;
  if (narrowed->get() == root_.get()) {
    owners.push_back(nullptr);
    emitted.insert(kRootPage);
  }

  emitted.reserve(selected_.size() + 1);
  Walk(*root_, [&](const tree::Node& node) {
    // The first node of a path wins, so a context mapping has one page.
    if (selected_.count(&node) != 0 && emitted.insert(paths_.at(&node)).second) owners.push_back(&node);
  });

  std::vector<Page> pages(owners.size());
  std::vector<unsigned char> leaves(owners.size());  // the page's path would leave the output folder
  base::RunTasks(owners.size(), [&](size_t i) {
    const tree::Node* node = owners[i];
    if (!node) {
      pages[i] = Page{std::string(kRootPage), RenderRoot()};
      return;
    }
    const std::string& path = paths_.at(node);
    if (!StaysInsideOutput(path)) {
      leaves[i] = 1;
      return;
    }
    pages[i] = Page{path, RenderPage(*node)};
  });
  // The first such page in walk order fails the build.
  for (size_t i = 0; i < owners.size(); ++i) {
    if (leaves[i] == 0) continue;
    const tree::Node* node = owners[i];
    return msg::Errorf("cannot write the page of %q: its path %q does not stay inside the output directory",
                       references_.at(node), paths_.at(node));
  }

  std::sort(pages.begin(), pages.end(), [](const Page& a, const Page& b) { return a.Path < b.Path; });
  return pages;
}

base::Result<std::vector<Page>> Build(const model::Model& model, const std::vector<std::string>& segments) {
  return Generator(model, tree::Build(model, true)).Build(segments);
}

}  // namespace docgen
