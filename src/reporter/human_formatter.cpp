#include <string>
#include <string_view>

#include "base/ansi.h"
#include "msg/format.h"
#include "reporter/formatter.h"

namespace reporter {
namespace {

using namespace base::ansi;

// The codes that start a severity label: its colour (none for unknown severities), then bold.
std::string severityCodes(diag::Severity severity) {
  std::string codes;
  switch (severity) {
    case diag::Severity::Error: codes = kRed; break;
    case diag::Severity::Warning: codes = kYellow; break;
    case diag::Severity::Info: codes = kCyan; break;
    case diag::Severity::Hint: codes = kDim; break;
    default: break;
  }
  codes += kBold;
  return codes;
}

class blockWriter {
 public:
  explicit blockWriter(bool colors) : colors_(colors) {}

  // A styled piece is its codes, the text and the reset; unstyled it is the text alone.
  std::string styled(std::string_view codes, std::string_view text) const {
    if (!colors_) return std::string(text);
    std::string piece(codes);
    piece += text;
    piece += kReset;
    return piece;
  }

  void append(std::string& out, const diag::Diagnostic& d) const {
    out += msg::Sprintf("%s: %s\n", styled(severityCodes(d.Severity), diag::SeverityText(d.Severity)),
                        styled(kBold, d.RuleID));
    out += msg::Sprintf("  %s %s\n", styled(kDim, "at"), styled(kDim, LocationText(d.Location)));
    out += msg::Sprintf("  %s\n", d.Message);
    for (const diag::Related& note : d.Related) {
      out += msg::Sprintf("  %s %s %s\n", styled(kCyan, "note:"), note.Message,
                          styled(kDim, msg::Sprintf("(%s)", LocationText(note.Location))));
    }
    if (!d.DocumentationURL.empty()) {
      out += msg::Sprintf("  %s %s\n", styled(kDim, "see"), styled(kDim, d.DocumentationURL));
    }
  }

 private:
  bool colors_;
};

}  // namespace

std::string LocationText(const diag::Location& location) {
  if (location.IsZero()) return "<internal>";
  return msg::Sprintf("%s:%d:%d", msg::EscapeControls(location.File), location.Line, location.Column);
}

base::Status HumanFormatter::Format(base::Writer& writer, const std::vector<diag::Diagnostic>& diagnostics) const {
  blockWriter blocks(Colors);
  std::string out;
  for (size_t i = 0; i < diagnostics.size(); ++i) {
    if (i > 0) out += '\n';
    blocks.append(out, diagnostics[i]);
  }
  if (out.empty()) return base::Status::Ok();
  return writer.Write(out);
}

}  // namespace reporter
