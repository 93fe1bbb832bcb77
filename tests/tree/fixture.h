#pragma once
// Builds display trees from YAML text for the tree tests: the text is parsed and
// resolved as the pipeline would, and the parsed files outlive the tree.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/fixture.h"
#include "resolver/resolver.h"
#include "tree/builder.h"
#include "tree/render.h"

namespace tree_testing {

using testing_model::Doc;
using testing_model::kDomainStorytelling;
using testing_model::kGivenWhenThen;
using Lines = std::vector<std::string>;

// Domains of several bounded contexts, each with aggregates, commands, events,
// an actor, a read model with its query and features, and a context mapping from
// each domain to the next: enough subtrees, and links between them, to share out
// over the workers.
inline std::string ManyDomains() {
  std::string text;
  constexpr int kDomains = 6;
  for (int d = 0; d < kDomains; ++d) {
    const std::string domain = "d" + std::to_string(d);
    text += Doc("domain", domain) + Doc("subdomain", "core", "scope: {domain: " + domain + "}\ntype: core");
    for (int b = 0; b < 4; ++b) {
      const std::string context = "c" + std::to_string(b);
      const std::string scope = "domain: " + domain + ", boundedContext: " + context;
      text += Doc("bounded-context", context, "scope: {domain: " + domain + "}") +
              Doc("actor", "clerk", "scope: {" + scope + "}\ntype: human") +
              Doc("read-model", "list",
                  "scope: {" + scope + "}\nprojections: [{boundedContext: " + context +
                      ", aggregate: a0, event: done, rule: adds a row}]") +
              Doc("query", "find", "scope: {" + scope + "}\nreadModel: list\nactors: [clerk]");
      for (int a = 0; a < 3; ++a) {
        const std::string aggregate = "a" + std::to_string(a);
        const std::string unit = "scope: {" + scope + ", aggregate: " + aggregate + "}";
        text += Doc("aggregate", aggregate, "scope: {" + scope + "}\ninvariants: [{name: n, rule: r}]") +
                Doc("command", "do", unit + "\npublishes: [done]\nactors: [clerk]") + Doc("event", "done", unit) +
                Doc("feature", "f" + aggregate, unit + "\nscenarios: [{name: s}]", kGivenWhenThen);
      }
    }
    text +=
        Doc("context-mapping", "m" + std::to_string(d),
            "type: customer-supplier\ncustomer: {domain: " + domain + ", boundedContext: c0}\nsupplier: {domain: d" +
                std::to_string((d + 1) % kDomains) + ", boundedContext: c1}");
  }
  return text;
}

class TreeTest : public ::testing::Test {
 protected:
  // Files as (path, text) pairs, in path order.
  tree::NodePtr Build(std::vector<std::pair<std::string, std::string>> files, bool withDetails = false) {
    files_.clear();
    for (auto& [path, text] : files) files_.push_back(testing_model::Parse(path, text));
    resolution_ = resolver::Resolve(files_);
    return tree::Build(resolution_.Model, withDetails);
  }
  tree::NodePtr Build(const std::string& text, bool withDetails = false) {
    return Build({{"m.dorv.yaml", text}}, withDetails);
  }

  // The node reached by following, from `from`, the first child of each name.
  static const tree::Node& At(const tree::NodePtr& from, const std::vector<std::string>& names) {
    const tree::Node* node = from.get();
    for (const std::string& name : names) {
      const tree::Node* next = nullptr;
      for (const tree::NodePtr& child : node->Children) {
        if (child->Name == name) {
          next = child.get();
          break;
        }
      }
      if (!next) {
        ADD_FAILURE() << "no child " << name << " under " << node->Kind << " " << node->Name;
        return *from;
      }
      node = next;
    }
    return *node;
  }

  // "kind name" of each child, in order.
  static Lines ChildrenOf(const tree::Node& node) {
    Lines children;
    for (const tree::NodePtr& child : node.Children) children.push_back(child->Kind + " " + child->Name);
    return children;
  }

  // The outline without colour, one entry per line.
  static Lines Outline(const tree::NodePtr& node, bool withDetails = false) {
    std::string text = tree::Render(node.get(), false, withDetails);
    Lines lines;
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      EXPECT_NE(end, std::string::npos) << "output must end with a line feed";
      if (end == std::string::npos) end = text.size();
      lines.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    return lines;
  }

  std::vector<parser::ParsedFile> files_;
  resolver::Resolution resolution_;
};

}  // namespace tree_testing
