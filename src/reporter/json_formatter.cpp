#include <string>
#include <string_view>

#include "msg/format.h"
#include "reporter/formatter.h"

namespace reporter {
namespace {

constexpr char kHex[] = "0123456789abcdef";

void appendUnicodeEscape(std::string& out, char32_t rune) {
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(rune >> shift) & 0xF];
}

// A JSON string literal. Beyond what JSON requires, "<", ">", "&", U+2028 and
// U+2029 are escaped so the output is safe to embed in HTML and JavaScript.
// Invalid UTF-8 cannot be written as JSON text: each bad byte becomes U+FFFD.
void appendString(std::string& out, std::string_view text) {
  out += '"';
  size_t i = 0;
  while (i < text.size()) {
    unsigned char byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      switch (byte) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '<':
        case '>':
        case '&': appendUnicodeEscape(out, byte); break;
        default:
          if (byte < 0x20) {
            appendUnicodeEscape(out, byte);
          } else {
            out += static_cast<char>(byte);
          }
      }
      ++i;
      continue;
    }
    msg::DecodedRune decoded = msg::DecodeRune(text.substr(i));
    if (!decoded.valid) {
      appendUnicodeEscape(out, 0xFFFD);
    } else if (decoded.rune == 0x2028 || decoded.rune == 0x2029) {
      appendUnicodeEscape(out, decoded.rune);
    } else {
      out.append(text.substr(i, decoded.size));
    }
    i += decoded.size;
  }
  out += '"';
}

// Writes the indented form: two blanks per level, every member on its own line.
class jsonWriter {
 public:
  std::string out;

  void indent(int level) { out.append(2 * static_cast<size_t>(level), ' '); }

  void key(int level, std::string_view name) {
    indent(level);
    appendString(out, name);
    out += ": ";
  }

  void location(int level, const diag::Location& loc) {
    out += "{\n";
    key(level + 1, "file");
    appendString(out, loc.File);
    out += ",\n";
    key(level + 1, "line");
    out += std::to_string(loc.Line);
    out += ",\n";
    key(level + 1, "column");
    out += std::to_string(loc.Column);
    out += '\n';
    indent(level);
    out += '}';
  }

  void related(int level, const diag::Related& note) {
    indent(level);
    out += "{\n";
    key(level + 1, "message");
    appendString(out, note.Message);
    out += ",\n";
    key(level + 1, "location");
    location(level + 1, note.Location);
    out += '\n';
    indent(level);
    out += '}';
  }

  void diagnostic(int level, const diag::Diagnostic& d) {
    indent(level);
    out += "{\n";
    key(level + 1, "ruleId");
    appendString(out, d.RuleID);
    out += ",\n";
    key(level + 1, "severity");
    appendString(out, diag::SeverityText(d.Severity));
    out += ",\n";
    key(level + 1, "message");
    appendString(out, d.Message);
    out += ",\n";
    key(level + 1, "location");
    location(level + 1, d.Location);
    if (!d.Related.empty()) {
      out += ",\n";
      key(level + 1, "related");
      out += "[\n";
      for (size_t i = 0; i < d.Related.size(); ++i) {
        if (i > 0) out += ",\n";
        related(level + 2, d.Related[i]);
      }
      out += '\n';
      indent(level + 1);
      out += ']';
    }
    if (!d.DocumentationURL.empty()) {
      out += ",\n";
      key(level + 1, "documentationUrl");
      appendString(out, d.DocumentationURL);
    }
    out += '\n';
    indent(level);
    out += '}';
  }
};

}  // namespace

base::Status JSONFormatter::Format(base::Writer& writer, const std::vector<diag::Diagnostic>& diagnostics) const {
  if (diagnostics.empty()) return writer.Write("[]\n");
  jsonWriter json;
  json.out += "[\n";
  for (size_t i = 0; i < diagnostics.size(); ++i) {
    if (i > 0) json.out += ",\n";
    json.diagnostic(1, diagnostics[i]);
  }
  json.out += "\n]\n";
  return writer.Write(json.out);
}

}  // namespace reporter
