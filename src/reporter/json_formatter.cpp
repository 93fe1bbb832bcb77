/*
 * Prints diagnostics as an indented JSON array. Format has a JsonWriter write each diagnostic
 * object into a ChunkedOutput's text and passes after every object, so a long list leaves in
 * pieces. Every string goes through AppendString. Separators are written before each item after
 * the first, so no member or element carries a trailing comma.
 */
#include <string>
#include <string_view>

#include "msg/format.h"
#include "reporter/chunked_output.h"
#include "reporter/formatter.h"

namespace reporter {
namespace {

constexpr char kHex[] = "0123456789abcdef";

void AppendUnicodeEscape(std::string& out, char32_t rune) {
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(rune >> shift) & 0xF];
}

// A JSON string literal. Beyond what JSON requires, "<", ">", "&", U+2028 and
// U+2029 are escaped so the output is safe to embed in HTML and JavaScript.
// Invalid UTF-8 cannot be written as JSON text: each bad byte becomes U+FFFD.
void AppendString(std::string& out, std::string_view text) {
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
        case '&': AppendUnicodeEscape(out, byte); break;
        default:
          if (byte < 0x20) {
            AppendUnicodeEscape(out, byte);
          } else {
            out += static_cast<char>(byte);
          }
      }
      ++i;
      continue;
    }
    // A byte from 0x80 up starts a multi-byte sequence, which is decoded here as one rune.
    msg::DecodedRune decoded = msg::DecodeRune(text.substr(i));
    if (!decoded.Valid) {
      AppendUnicodeEscape(out, 0xFFFD);
    } else if (decoded.Rune == 0x2028 || decoded.Rune == 0x2029) {
      AppendUnicodeEscape(out, decoded.Rune);
    } else {
      // A valid rune other than the two line separators is copied as its own bytes, not escaped.
      out.append(text.substr(i, decoded.Size));
    }
    i += decoded.Size;
  }
  out += '"';
}

// Writes the indented form: two blanks per level, every member on its own line.
class JsonWriter {
 public:
  explicit JsonWriter(std::string& out) : Out(out) {}
  std::string& Out;

  void Indent(int level) { Out.append(2 * static_cast<size_t>(level), ' '); }

  void Key(int level, std::string_view name) {
    Indent(level);
    AppendString(Out, name);
    Out += ": ";
  }

  // Called just after a key, so the opening brace takes no indent; the members go one level
  // deeper, and the closing brace lines up with `level`.
  void Location(int level, const diag::Location& loc) {
    Out += "{\n";
    Key(level + 1, "file");
    AppendString(Out, loc.File);
    Out += ",\n";
    Key(level + 1, "line");
    Out += std::to_string(loc.Line);
    Out += ",\n";
    Key(level + 1, "column");
    Out += std::to_string(loc.Column);
    Out += '\n';
    Indent(level);
    Out += '}';
  }

  void Related(int level, const diag::Related& note) {
    Indent(level);
    Out += "{\n";
    Key(level + 1, "message");
    AppendString(Out, note.Message);
    Out += ",\n";
    Key(level + 1, "location");
    Location(level + 1, note.Location);
    Out += '\n';
    Indent(level);
    Out += '}';
  }

  void Diagnostic(int level, const diag::Diagnostic& d) {
    Indent(level);
    Out += "{\n";
    Key(level + 1, "ruleId");
    AppendString(Out, d.RuleID);
    Out += ",\n";
    Key(level + 1, "severity");
    AppendString(Out, diag::SeverityText(d.Severity));
    Out += ",\n";
    Key(level + 1, "message");
    AppendString(Out, d.Message);
    Out += ",\n";
    Key(level + 1, "location");
    Location(level + 1, d.Location);
    // The related list and the documentation link are written only when present, each with its
    // comma before it.
    if (!d.Related.empty()) {
      Out += ",\n";
      Key(level + 1, "related");
      Out += "[\n";
      for (size_t i = 0; i < d.Related.size(); ++i) {
        if (i > 0) Out += ",\n";
        Related(level + 2, d.Related[i]);
      }
      Out += '\n';
      Indent(level + 1);
      Out += ']';
    }
    if (!d.DocumentationURL.empty()) {
      Out += ",\n";
      Key(level + 1, "documentationUrl");
      AppendString(Out, d.DocumentationURL);
    }
    Out += '\n';
    Indent(level);
    Out += '}';
  }
};

}  // namespace

base::Status JSONFormatter::Format(base::Writer& writer, const std::vector<diag::Diagnostic>& diagnostics) const {
  // An empty list is written in one write as "[]" and a newline, without the pieces.
  if (diagnostics.empty()) return writer.Write("[]\n");
  ChunkedOutput out(writer);
  JsonWriter json(out.Text());
  json.Out += "[\n";
  for (size_t i = 0; i < diagnostics.size(); ++i) {
    if (i > 0) json.Out += ",\n";
    json.Diagnostic(1, diagnostics[i]);
    if (base::Status written = out.Pass(); !written.ok()) return written;
  }
  // The array's last newline and closing bracket are added after the last object; Finish writes
  // them together with whatever is left.
  json.Out += "\n]\n";
  return out.Finish();
}

}  // namespace reporter
