/*
 * Prints diagnostics as one text block each, for people. Format has a BlockWriter append each
 * block to a ChunkedOutput's text and passes after every block, so the output leaves in pieces.
 * Styling codes wrap a piece only when colours are on.
 */
#include <string>
#include <string_view>

#include "base/ansi.h"
#include "msg/format.h"
#include "reporter/chunked_output.h"
#include "reporter/formatter.h"

namespace reporter {
namespace {

using namespace base::ansi;

// The codes that start a severity label: its colour (none for unknown severities), then bold.
std::string SeverityCodes(diag::Severity severity) {
  std::string codes;
  switch (severity) {
    case diag::Severity::kError: codes = kRed; break;
    case diag::Severity::kWarning: codes = kYellow; break;
    case diag::Severity::kInfo: codes = kCyan; break;
    case diag::Severity::kHint: codes = kDim; break;
    // An unknown severity gets the bold code alone.
    default: break;
  }
  codes += kBold;
  return codes;
}

class BlockWriter {
 public:
  explicit BlockWriter(bool colors) : colors_(colors) {}

  // A styled piece is its codes, the text and the reset; unstyled it is the text alone.
  std::string Styled(std::string_view codes, std::string_view text) const {
    if (!colors_) return std::string(text);
    std::string piece(codes);
    piece += text;
    piece += kReset;
    return piece;
  }

  void Append(std::string& out, const diag::Diagnostic& d) const {
    // A block reads, unstyled: "<severity>: <rule>", "  at file:3:5", "  <message>", then one note
    // line per related location, and a see line when a documentation link is set.
    out += msg::Sprintf("%s: %s\n", Styled(SeverityCodes(d.Severity), diag::SeverityText(d.Severity)),
                        Styled(kBold, d.RuleID.View()));
    out += msg::Sprintf("  %s %s\n", Styled(kDim, "at"), Styled(kDim, LocationText(d.Location)));
    out += msg::Sprintf("  %s\n", d.Message.View());
    for (const diag::Related& note : d.Related) {
      out += msg::Sprintf("  %s %s %s\n", Styled(kCyan, "note:"), note.Message.View(),
                          Styled(kDim, msg::Sprintf("(%s)", LocationText(note.Location))));
    }
    if (!d.DocumentationURL.empty()) {
      out += msg::Sprintf("  %s %s\n", Styled(kDim, "see"), Styled(kDim, d.DocumentationURL.View()));
    }
  }

 private:
  bool colors_;
};

}  // namespace

std::string LocationText(const diag::Location& location) {
  if (location.IsZero()) return "<internal>";
  return msg::Sprintf("%s:%d:%d", msg::EscapeOneLine(location.File), location.Line, location.Column);
}

base::Status HumanFormatter::Format(base::Writer& writer, const std::vector<diag::Diagnostic>& diagnostics) const {
  BlockWriter blocks(Colors);
  ChunkedOutput out(writer);
  for (size_t i = 0; i < diagnostics.size(); ++i) {
    // The blank line goes before every block but the first, so the output does not end with a
    // blank line.
    if (i > 0) out.Text() += '\n';
    blocks.Append(out.Text(), diagnostics[i]);
    // On a write error the rest is not formatted, and any text gathered since the last written
    // piece is dropped.
    if (base::Status written = out.Pass(); !written.ok()) return written;
  }
  return out.Finish();
}

}  // namespace reporter
