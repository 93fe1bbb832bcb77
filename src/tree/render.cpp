#include "tree/render.h"

#include <string_view>

#include "base/ansi.h"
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

void RenderNode(std::string& output, const Node& node, const std::string& prefix, const std::string& childPrefix,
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
  for (size_t i = 0; i < node.Children.size(); ++i) {
    bool last = i + 1 == node.Children.size();
    std::string connector = childPrefix + std::string(last ? kLastBranch : kBranch);
    std::string continuation = childPrefix + std::string(last ? kBlankStep : kContinue);
    RenderNode(output, *node.Children[i], connector, continuation, color, withDetails);
  }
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

std::string Render(const Node* node, bool color, bool withDetails) {
  std::string output;
  if (!node) return output;
  if (node->Kind == kModelKind) {
    for (const NodePtr& child : node->Children) RenderNode(output, *child, "", "", color, withDetails);
  } else {
    RenderNode(output, *node, "", "", color, withDetails);
  }
  return output;
}

}  // namespace tree
