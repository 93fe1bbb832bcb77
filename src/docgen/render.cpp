// The Markdown of the root page and of every element page. Nothing is escaped:
// names, descriptions, tags, statistics and detail lines go in as they stand.
#include <map>

#include "docgen/generator.h"
#include "docgen/labels.h"
#include "msg/format.h"
#include "tree/support.h"

namespace docgen {

namespace {

// "(tag, tag) · stat · stat", either piece only when present.
std::string StatsLine(const tree::Node& node) {
  std::vector<std::string> pieces;
  if (!node.Tags.empty()) pieces.push_back(msg::Sprintf("(%s)", tree::Join(node.Tags, ", ")));
  if (!node.Stats.empty()) pieces.push_back(tree::Join(node.Stats, tree::kStatSeparator));
  return tree::Join(pieces, tree::kStatSeparator);
}

// The kinds whose pages and list entries show a relation sentence.
bool HasRelations(const tree::Node& node) {
  return node.Is<model::CommandView>() || node.Is<model::EventView>() || node.Is<model::QueryView>() ||
         node.Is<model::ReadModelView>();
}

// The sentence as it opens a paragraph: its first letter in upper case.
std::string Capitalize(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

}  // namespace

std::string Generator::Link(std::string_view from, const tree::Node& node) const {
  if (selected_.count(&node) != 0) return msg::Sprintf("[%s](%s)", node.Name, RelativeLink(from, paths_.at(&node)));
  return msg::Sprintf("%s (`%s`)", node.Name, references_.at(&node));
}

const tree::Node* Generator::NodeFor(const model::DocumentViewBase& document) const {
  auto found = byLocation_.find(document.Root().Location());
  return found == byLocation_.end() ? nullptr : found->second;
}

std::string Generator::LinkDocument(std::string_view from, const model::DocumentViewBase& document,
                                    std::string_view fallback) const {
  if (const tree::Node* node = NodeFor(document)) return Link(from, *node);
  return std::string(fallback);
}

std::string Generator::ChildLine(std::string_view from, const tree::Node& node) const {
  std::string line = Link(from, node);
  if (HasRelations(node)) {
    std::string relations = Relations(from, node);
    if (!relations.empty()) {
      line += kDash;
      line += relations;
    }
    return line;
  }
  if (!node.Tags.empty()) line += msg::Sprintf(" (%s)", tree::Join(node.Tags, ", "));
  if (!node.Stats.empty()) {
    line += tree::kStatSeparator;
    line += tree::Join(node.Stats, tree::kStatSeparator);
  }
  return line;
}

std::string Generator::RenderChildren(std::string_view from, const tree::Node& node) const {
  std::string text;
  const std::string* previousKind = nullptr;
  for (const tree::NodePtr& child : node.Children) {
    if (previousKind == nullptr || *previousKind != child->Kind) {
      if (previousKind != nullptr) text += "\n";
      text += msg::Sprintf("## %s\n\n", PluralLabel(child->Kind));
      previousKind = &child->Kind;
    }
    text += msg::Sprintf("- %s\n", ChildLine(from, *child));
  }
  return text;
}

std::vector<const tree::Node*> Generator::ContextMappings() const {
  // One per name; a later domain's copy replaces an earlier one.
  std::map<std::string_view, const tree::Node*> byName;
  for (const tree::NodePtr& domain : root_->Children) {
    for (const tree::NodePtr& child : domain->Children) {
      if (child->Is<model::ContextMappingView>()) byName[child->Name] = child.get();
    }
  }
  std::vector<const tree::Node*> mappings;
  mappings.reserve(byName.size());
  for (const auto& entry : byName) mappings.push_back(entry.second);
  return mappings;
}

std::string Generator::RenderRoot() const {
  std::string text = "# Model\n\n## Domains\n\n";
  for (const tree::NodePtr& domain : root_->Children) text += msg::Sprintf("- %s\n", ChildLine(kRootPage, *domain));
  std::vector<const tree::Node*> mappings = ContextMappings();
  if (!mappings.empty()) {
    text += "\n## Context Mappings\n\n";
    for (const tree::Node* mapping : mappings) text += msg::Sprintf("- %s\n", ChildLine(kRootPage, *mapping));
  }
  return text;
}

std::string Generator::RenderPage(const tree::Node& node) const {
  const std::string& from = paths_.at(&node);
  std::string text = msg::Sprintf("# %s\n\n%s `%s`\n\n", node.Name, SingularLabel(node.Kind), references_.at(&node));

  // Commands, events, queries, read models and context mappings say more in their
  // own section than their summary would.
  if (!HasRelations(node) && !node.Is<model::ContextMappingView>()) {
    std::string stats = StatsLine(node);
    if (!stats.empty()) text += msg::Sprintf("%s\n\n", stats);
  }

  const std::string_view description = model::TextOf(node.Document.Description());
  if (!description.empty()) text += msg::Sprintf("%s\n\n", description);

  if (HasRelations(node)) {
    std::string relations = Relations(from, node);
    if (!relations.empty()) text += msg::Sprintf("%s.\n\n", Capitalize(std::move(relations)));
  } else if (node.Is<model::BoundedContextView>()) {
    text += RenderUbiquitousLanguage(node);
  } else if (node.Is<model::ContextMappingView>()) {
    text += RenderContextMapping(from, node);
  }

  // A bounded context's detail lines are its terms, shown above in full; a
  // description is shown once, as its paragraph.
  if (!node.Is<model::BoundedContextView>()) {
    std::vector<const std::string*> details;
    for (const std::string& line : node.Lines) {
      if (line == description || line.starts_with("description: ")) continue;
      details.push_back(&line);
    }
    if (!details.empty()) {
      text += "## Details\n\n";
      for (const std::string* line : details) text += msg::Sprintf("- %s\n", *line);
      text += "\n";
    }
  }

  text += RenderChildren(from, node);

  text.erase(text.find_last_not_of('\n') + 1);
  text += "\n";
  return text;
}

}  // namespace docgen
