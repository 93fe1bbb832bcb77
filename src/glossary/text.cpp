#include "glossary/glossary.h"
#include "msg/format.h"

namespace glossary {

namespace {

// Unicode's White_Space property: the ASCII blanks and controls, next line,
// no-break space and the separators of category Z.
bool IsSpace(char32_t rune) {
  switch (rune) {
    case U'\t':
    case U'\n':
    case U'\v':
    case U'\f':
    case U'\r':
    case U' ':
    case U'\u0085':
    case U'\u00A0':
    case U'\u1680':
    case U'\u2028':
    case U'\u2029':
    case U'\u202F':
    case U'\u205F':
    case U'\u3000': return true;
    default: return rune >= U'\u2000' && rune <= U'\u200A';
  }
}

}  // namespace

// One pass forwards: remember where the first and the last non-space rune end,
// so no UTF-8 text is ever decoded backwards. Invalid bytes are not space.
std::string_view TrimSpace(std::string_view text) {
  size_t begin = text.size();
  size_t end = 0;
  for (size_t at = 0; at < text.size();) {
    msg::DecodedRune decoded = msg::DecodeRune(text.substr(at));
    bool space = decoded.Valid && IsSpace(decoded.Rune);
    if (!space) {
      if (begin == text.size()) begin = at;
      end = at + decoded.Size;
    }
    at += decoded.Size;
  }
  return begin < end ? text.substr(begin, end - begin) : std::string_view();
}

}  // namespace glossary
