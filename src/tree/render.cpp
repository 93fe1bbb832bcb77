#include "tree/render.h"

#include <string_view>
#include <vector>

#include "base/ansi.h"
#include "base/workers.h"
#include "msg/format.h"
#include "tree/support.h"

namespace tree {

namespace {

using namespace base::ansi;

constexpr std::string_view kBranch = "\u251c\u2500 ";      // "├─ "
constexpr std::string_view kLastBranch = "\u2514\u2500 ";  // "└─ "
constexpr std::string_view kContinue = "\u2502  ";         // "│  "
constexpr std::string_view kBlankStep = "   ";
constexpr std::string_view kDetailIndent = "   ";

// Appends `text`, wrapped in `style` and a reset when colour is on. The text comes
// from the model, so its control characters are escaped before the program's own
// escape codes go around it.
void AppendStyled(std::string& output, std::string_view text, std::string_view style, bool color) {
  if (color) output += style;
  output += msg::EscapeControls(text);
  if (color) output += kReset;
}

// A node's own lines: its header and, when asked for, its detail lines.
void RenderOwnLines(std::string& output, const Node& node, const std::string& prefix, const std::string& childPrefix,
                    bool color, bool withDetails) {
  output += prefix;
  output += FormatHeader(node, color);
  output += '\n';
  if (withDetails) {
    for (const std::string& line : node.Lines) {
      output += childPrefix;
      output += kDetailIndent;
      AppendStyled(output, line, kDim, color);
      output += '\n';
    }
  }
}

// The prefixes of a child: before its own line, and before the lines below it.
struct ChildPrefixes {
  ChildPrefixes(const std::string& childPrefix, bool last)
      : Own(childPrefix + std::string(last ? kLastBranch : kBranch)),
        Below(childPrefix + std::string(last ? kBlankStep : kContinue)) {}
  std::string Own;
  std::string Below;
};

void RenderNode(std::string& output, const Node& node, const std::string& prefix, const std::string& childPrefix,
                bool color, bool withDetails) {
  RenderOwnLines(output, node, prefix, childPrefix, color, withDetails);
  for (size_t i = 0; i < node.Children.size(); ++i) {
    ChildPrefixes prefixes(childPrefix, i + 1 == node.Children.size());
    RenderNode(output, *node.Children[i], prefixes.Own, prefixes.Below, color, withDetails);
  }
}

// One stretch of the outline: a subtree to draw with its prefixes, or (without
// a subtree) lines already drawn.
struct Part {
  const Node* Subtree = nullptr;
  std::string Prefix;
  std::string ChildPrefix;
  std::string Text;
};

// Splits every subtree into its own lines and its children's subtrees, once;
// false when no part has children left to split off.
bool SplitSubtrees(std::vector<Part>& parts, bool color, bool withDetails) {
  std::vector<Part> split;
  bool any = false;
  for (Part& part : parts) {
    if (part.Subtree == nullptr || part.Subtree->Children.empty()) {
      split.push_back(std::move(part));
      continue;
    }
    any = true;
    const Node& node = *part.Subtree;
    Part own;
    RenderOwnLines(own.Text, node, part.Prefix, part.ChildPrefix, color, withDetails);
    split.push_back(std::move(own));
    for (size_t i = 0; i < node.Children.size(); ++i) {
      ChildPrefixes prefixes(part.ChildPrefix, i + 1 == node.Children.size());
      split.push_back({node.Children[i].get(), std::move(prefixes.Own), std::move(prefixes.Below), {}});
    }
  }
  parts = std::move(split);
  return any;
}

}  // namespace

std::string FormatHeader(const Node& node, bool color) {
  std::string header;
  AppendStyled(header, node.Kind, kCyan, color);
  header += ' ';
  AppendStyled(header, node.Name, kBold, color);
  if (!node.Tags.empty()) {
    std::string tags = "(";
    tags += Join(node.Tags, ", ");
    tags += ')';
    header += ' ';
    AppendStyled(header, tags, kDim, color);
  }
  if (node.Severity == Severity::kError) {
    header += ' ';
    AppendStyled(header, "\u2717", kRed, color);
  } else if (node.Severity == Severity::kWarning) {
    header += ' ';
    AppendStyled(header, "\u26a0", kYellow, color);
  }
  if (!node.Stats.empty()) {
    header += "  ";
    AppendStyled(header, Join(node.Stats, kStatSeparator), kDim, color);
  }
  return header;
}

// The subtrees are drawn into strings of their own on the workers, split
// until there are a few per worker, and joined in order.
std::string Render(const Node* node, bool color, bool withDetails) {
  std::string output;
  if (!node) return output;
  std::vector<Part> parts;
  if (node->Kind == kModelKind) {
    for (const NodePtr& child : node->Children) parts.push_back({child.get(), "", "", {}});
  } else {
    parts.push_back({node, "", "", {}});
  }
  for (const size_t wanted = 4 * base::WorkerCount(); parts.size() < wanted;) {
    if (!SplitSubtrees(parts, color, withDetails)) break;
  }
  base::RunTasks(parts.size(), [&](size_t i) {
    Part& part = parts[i];
    if (part.Subtree) RenderNode(part.Text, *part.Subtree, part.Prefix, part.ChildPrefix, color, withDetails);
  });
  size_t size = 0;
  for (const Part& part : parts) size += part.Text.size();
  output.reserve(size);
  for (const Part& part : parts) output += part.Text;
  return output;
}

}  // namespace tree
