#include "msg/format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace msg {

namespace {

constexpr char kHex[] = "0123456789abcdef";

void AppendHex(std::string& out, uint32_t value, int digits) {
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out.push_back(kHex[(value >> shift) & 0xF]);
}

// Escapes one code point inside a quoted text; `quote` is the delimiter in use.
void AppendEscaped(std::string& out, char32_t r, char quote) {
  if (r == static_cast<char32_t>(quote) || r == '\\') {
    out.push_back('\\');
    out.push_back(static_cast<char>(r));
    return;
  }
  if (IsPrintable(r)) {
    AppendRune(out, r);
    return;
  }
  switch (r) {
    case '\a': out += "\\a"; return;
    case '\b': out += "\\b"; return;
    case '\f': out += "\\f"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    case '\v': out += "\\v"; return;
    default: break;  // written as its code below
  }
  if (r < 0x80) {
    out += "\\x";
    AppendHex(out, r, 2);
  } else if (r < 0x10000) {
    out += "\\u";
    AppendHex(out, r, 4);
  } else {
    out += "\\U";
    AppendHex(out, r, 8);
  }
}

// A C0 code other than line feed and tab, DEL or a C1 code.
bool IsControl(char32_t r) { return (r < 0x20 && r != '\n' && r != '\t') || (r >= 0x7F && r <= 0x9F); }

// Whether a byte may start a control character: a C0 byte, DEL, or the lead
// byte 0xC2 of the C1 codes' UTF-8 form.
bool MayStartControl(unsigned char byte) {
  return (byte < 0x20 && byte != '\n' && byte != '\t') || byte == 0x7F || byte == 0xC2;
}

// A control character, a tab, or a character that ends a line: line feed and the
// line and paragraph separators (carriage return and U+0085 are controls).
bool IsControlOrBreak(char32_t r) { return IsControl(r) || r == '\n' || r == '\t' || r == 0x2028 || r == 0x2029; }

// Whether a byte may start one of those: the bytes above, line feed, tab, or the
// lead byte 0xE2 of the separators' UTF-8 form.
bool MayStartControlOrBreak(unsigned char byte) {
  return MayStartControl(byte) || byte == '\n' || byte == '\t' || byte == 0xE2;
}

// `text` with the characters `escaped` picks written as %q writes them inside
// quotes; `mayStart` is true for every byte such a character can start with, so
// that runs of other bytes are copied without decoding.
template <class MayStart, class Escaped>
std::string EscapeWhere(std::string_view text, MayStart mayStart, Escaped escaped) {
  auto start = [&](char c) { return mayStart(static_cast<unsigned char>(c)); };
  size_t first = 0;
  while (first < text.size() && !start(text[first])) ++first;
  std::string out(text.substr(0, first));
  if (first == text.size()) return out;
  out.reserve(text.size() + 16);
  text.remove_prefix(first);
  while (!text.empty()) {
    if (!start(text[0])) {
      out.push_back(text[0]);
      text.remove_prefix(1);
      continue;
    }
    DecodedRune d = DecodeRune(text);
    if (d.Valid && escaped(d.Rune)) {
      AppendEscaped(out, d.Rune, '"');
    } else {
      out.append(text.substr(0, d.Size));
    }
    text.remove_prefix(d.Size);
  }
  return out;
}

void AppendArg(std::string& out, char verb, const Arg& arg) {
  const Arg::Value& v = arg.value();
  if (auto* text = std::get_if<std::string_view>(&v)) {
    if (verb == 'q')
      out += Quote(*text);
    else if (verb == 'd')
      out += "%!d(string=" + std::string(*text) + ")";
    else
      out += *text;
    return;
  }
  if (auto* error = std::get_if<const base::Error*>(&v)) {
    if (verb == 'q')
      out += Quote((*error)->Message());
    else
      out += (*error)->Message();
    return;
  }
  if (auto* i = std::get_if<int64_t>(&v)) {
    out += std::to_string(*i);
    return;
  }
  if (auto* u = std::get_if<uint64_t>(&v)) {
    out += std::to_string(*u);
    return;
  }
  if (auto* d = std::get_if<double>(&v)) {
    out += FormatFloat(*d);
    return;
  }
  if (auto* b = std::get_if<bool>(&v)) {
    out += *b ? "true" : "false";
    return;
  }
  if (auto* r = std::get_if<Rune>(&v)) {
    if (verb == 'q')
      out += QuoteRune(r->Value);
    else if (verb == 'd' || verb == 'v')
      out += std::to_string(static_cast<uint32_t>(r->Value));
    else
      AppendRune(out, r->Value);
    return;
  }
}

}  // namespace

DecodedRune DecodeRune(std::string_view text) {
  if (text.empty()) return {0xFFFD, 0, false};
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char b0 = byte(0);
  if (b0 < 0x80) return {b0, 1, true};
  size_t size;
  char32_t rune;
  char32_t min;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    size = 2, rune = b0 & 0x1F, min = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    size = 3, rune = b0 & 0x0F, min = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    size = 4, rune = b0 & 0x07, min = 0x10000;
  } else {
    return {0xFFFD, 1, false};
  }
  if (text.size() < size) return {0xFFFD, 1, false};
  for (size_t i = 1; i < size; ++i) {
    unsigned char b = byte(i);
    if ((b & 0xC0) != 0x80) return {0xFFFD, 1, false};
    rune = (rune << 6) | (b & 0x3F);
  }
  if (rune < min || rune > 0x10FFFF || (rune >= 0xD800 && rune <= 0xDFFF)) return {0xFFFD, 1, false};
  return {rune, size, true};
}

size_t RuneCount(std::string_view text) {
  size_t count = 0;
  for (; !text.empty(); ++count) text.remove_prefix(DecodeRune(text).Size);
  return count;
}

void AppendRune(std::string& out, char32_t r) {
  if (r < 0x80) {
    out.push_back(static_cast<char>(r));
  } else if (r < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (r >> 6)));
    out.push_back(static_cast<char>(0x80 | (r & 0x3F)));
  } else if (r < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (r >> 12)));
    out.push_back(static_cast<char>(0x80 | ((r >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (r & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (r >> 18)));
    out.push_back(static_cast<char>(0x80 | ((r >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((r >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (r & 0x3F)));
  }
}

bool IsPrintable(char32_t r) {
  if (r < 0x20 || r == 0x7F) return false;       // C0 controls, DEL
  if (r < 0x7F) return true;                     // ASCII, the space included
  if (r >= 0x80 && r <= 0xA0) return false;      // C1 controls, no-break space
  if (r == 0xAD) return false;                   // soft hyphen
  if (r >= 0xD800 && r <= 0xDFFF) return false;  // surrogates
  if (r >= 0x2000 && r <= 0x200F) return false;  // spaces and format characters
  if (r >= 0x2028 && r <= 0x202F) return false;  // separators, bidi controls
  if (r >= 0x205F && r <= 0x206F) return false;  // spaces and invisible operators
  if (r == 0x1680 || r == 0x180E || r == 0x3000) return false;
  if (r == 0xFEFF) return false;                 // byte-order mark
  if (r >= 0xFFF9 && r <= 0xFFFB) return false;  // interlinear annotation
  if ((r & 0xFFFE) == 0xFFFE) return false;      // noncharacters
  if (r >= 0xFDD0 && r <= 0xFDEF) return false;
  if (r >= 0xE000 && r <= 0xF8FF) return false;    // private use
  if (r >= 0xF0000) return false;                  // planes 15 and 16: private use
  if (r >= 0xE0000 && r <= 0xE0FFF) return false;  // tags and variation selectors supplement
  if (r > 0x10FFFF) return false;
  return true;
}

std::string Quote(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out.push_back('"');
  while (!text.empty()) {
    DecodedRune d = DecodeRune(text);
    if (!d.Valid) {
      out += "\\x";
      AppendHex(out, static_cast<unsigned char>(text[0]), 2);
      text.remove_prefix(1);
      continue;
    }
    AppendEscaped(out, d.Rune, '"');
    text.remove_prefix(d.Size);
  }
  out.push_back('"');
  return out;
}

std::string EscapeControls(std::string_view text) { return EscapeWhere(text, MayStartControl, IsControl); }

std::string EscapeOneLine(std::string_view text) { return EscapeWhere(text, MayStartControlOrBreak, IsControlOrBreak); }

std::string ErrorLineText(const base::Error& error) {
  const base::PathDetail* named = error.As<base::PathDetail>();
  if (named == nullptr || named->Path.empty()) return error.Message();
  std::string escaped = EscapeOneLine(named->Path);
  if (escaped == named->Path) return error.Message();
  std::string text;
  std::string_view rest = error.Message();
  for (size_t at = rest.find(named->Path); at != std::string_view::npos; at = rest.find(named->Path)) {
    text.append(rest.substr(0, at)).append(escaped);
    rest.remove_prefix(at + named->Path.size());
  }
  return text.append(rest);
}

std::string QuoteRune(char32_t rune) {
  std::string out = "'";
  if (rune > 0x10FFFF || (rune >= 0xD800 && rune <= 0xDFFF)) rune = 0xFFFD;
  AppendEscaped(out, rune, '\'');
  out.push_back('\'');
  return out;
}

std::string FormatFloat(double d) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "+Inf" : "-Inf";
  // Shortest round-trip digits, then the exponent rule of a %v float:
  // scientific when the exponent is below -4 or at least 21.
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
  (void)ec;
  std::string sci(buf, end);
  size_t e = sci.find('e');
  std::string mantissa = sci.substr(0, e);
  int exponent = std::stoi(sci.substr(e + 1));
  bool negative = !mantissa.empty() && mantissa[0] == '-';
  if (negative) mantissa.erase(0, 1);
  std::string digits;
  for (char c : mantissa)
    if (c != '.') digits.push_back(c);
  std::string out = negative ? "-" : "";
  if (exponent < -4 || exponent >= 21) {
    out += digits.substr(0, 1);
    // Not "." + digits.substr(1): g++ 12 gives a false -Wrestrict on a literal + a temporary string.
    if (digits.size() > 1) out.append(1, '.').append(digits, 1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    out += exp;
    return out;
  }
  if (exponent < 0) {
    out.append("0.");
    out.append(static_cast<size_t>(-exponent - 1), '0');
    out.append(digits);
  } else if (static_cast<size_t>(exponent) + 1 >= digits.size()) {
    out.append(digits);
    out.append(static_cast<size_t>(exponent) + 1 - digits.size(), '0');
  } else {
    size_t point = static_cast<size_t>(exponent) + 1;
    out.append(digits, 0, point);
    out.push_back('.');
    out.append(digits, point, std::string::npos);
  }
  return out;
}

std::string FormatArgs(std::string_view pattern, const Arg* args, size_t count) {
  std::string out;
  out.reserve(pattern.size() + 16 * count);
  size_t next = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c != '%' || i + 1 == pattern.size()) {
      out.push_back(c);
      continue;
    }
    char verb = pattern[++i];
    if (verb == '%') {
      out.push_back('%');
      continue;
    }
    if (next >= count) {
      out += "%!";
      out.push_back(verb);
      out += "(MISSING)";
      continue;
    }
    AppendArg(out, verb, args[next++]);
  }
  return out;
}

}  // namespace msg
