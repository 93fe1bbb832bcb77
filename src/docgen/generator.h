#pragma once
// The working state of one documentation build: the display tree with every
// node's page path and reference, the node behind each document, and the nodes
// that get a page in this run. The page renderers read these tables, and only
// read them, so once they are filled pages are rendered on several threads.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <absl/container/flat_hash_map.h>
#include <absl/container/flat_hash_set.h>

#include "base/error.h"
#include "docgen/pages.h"
#include "docgen/paths.h"
#include "model/model.h"
#include "tree/node.h"

namespace docgen {

// The page of the whole model.
inline constexpr std::string_view kRootPage = "README.md";

// Between an entry and what follows it in a list: blank, en dash, blank.
inline constexpr std::string_view kDash = " \u2013 ";

class Generator {
 public:
  Generator(const model::Model& model, tree::NodePtr root);

  base::Result<std::vector<Page>> Build(const std::vector<std::string>& segments);

 private:
  // A document's place: its file and the line and column of its top mapping.

  // What the index holds of one node.
  struct Indexed {
    const tree::Node* Node;
    std::string Path;
    std::string Reference;
    std::optional<diag::Location> Location;
  };
  // Records path, reference and location of every node below the root.
  void IndexTree();
  // Appends the records of the node and its subtree, in pre-order; `segments`
  // are its ancestors'.
  static void Index(const tree::Node& node, std::vector<Segment> segments, std::vector<Indexed>& records);
  // The record of one node; leaves the node's own segments in `segments`.
  static Indexed RecordOf(const tree::Node& node, std::vector<Segment>& segments);
  // Marks every element at or below the narrowed node as getting a page.
  void Select(const tree::Node& narrowed);

  // Pages (pages.cpp and render.cpp).
  std::string RenderRoot() const;
  std::vector<const tree::Node*> ContextMappings() const;
  std::string RenderPage(const tree::Node& node) const;
  std::string RenderChildren(std::string_view from, const tree::Node& node) const;
  std::string ChildLine(std::string_view from, const tree::Node& node) const;
  std::string Link(std::string_view from, const tree::Node& node) const;
  // The link to the node built from the document, else the fallback unchanged
  // (an element the display tree does not show).
  std::string LinkDocument(std::string_view from, const model::DocumentViewBase& document,
                           std::string_view fallback) const;
  const tree::Node* NodeFor(const model::DocumentViewBase& document) const;

  // Relations, ubiquitous language and context mappings (relations.cpp).
  std::string Relations(std::string_view from, const tree::Node& node) const;
  std::vector<std::string> PublishedEvents(std::string_view from, const model::CommandView& command) const;
  std::vector<std::string> Actors(std::string_view from, const model::ScopeView& scope, const ast::Node& actors) const;
  std::string RenderUbiquitousLanguage(const tree::Node& node) const;
  std::string RenderContextMapping(std::string_view from, const tree::Node& node) const;
  std::string EndpointLink(std::string_view from, const model::ContextMappingEndpointView& endpoint) const;

  const model::Model& model_;
  tree::NodePtr root_;
  // Tree nodes are keyed by identity: the copies of one context mapping under
  // several domains are different keys.
  absl::flat_hash_map<const tree::Node*, std::string> paths_;
  absl::flat_hash_map<const tree::Node*, std::string> references_;
  absl::flat_hash_map<diag::Location, const tree::Node*> byLocation_;
  absl::flat_hash_set<const tree::Node*> selected_;
};

}  // namespace docgen
