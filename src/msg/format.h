#pragma once
// The one way user-facing texts are built. Placeholders follow one convention:
//   %q  a text double-quoted with backslash escapes (a rune: single-quoted)
//   %v  a value in its default text form
//   %s  a text unchanged (an error: its message)
//   %d  a decimal integer
//   %w  the text of a wrapped error
//   %%  a percent sign
// Sprintf and Errorf take only a literal pattern whose placeholders match their
// arguments, checked while compiling. FormatArgs, which takes any pattern,
// prints a placeholder without an argument as "%!" followed by its letter and
// "(MISSING)" ("%!q(MISSING)"), so even a wrong pattern never crashes the program.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "base/error.h"

namespace msg {

// A single character, printed by %q in single quotes ('x').
struct Rune {
  char32_t Value;
};

class Arg {
 public:
  Arg(std::string_view text) : value_(text) {}
  Arg(const std::string& text) : value_(std::string_view(text)) {}
  Arg(const char* text) : value_(std::string_view(text)) {}
  Arg(bool b) : value_(b) {}
  Arg(Rune r) : value_(r) {}
  Arg(double d) : value_(d) {}
  Arg(const base::Error& e) : value_(&e) {}
  template <std::signed_integral T>
  Arg(T i) : value_(static_cast<int64_t>(i)) {}
  template <std::unsigned_integral T>
  requires(!std::same_as<T, bool>) Arg(T u) : value_(static_cast<uint64_t>(u)) {}

  using Value = std::variant<std::string_view, int64_t, uint64_t, double, bool, Rune, const base::Error*>;
  const Value& value() const { return value_; }

 private:
  Value value_;
};

// Formats `pattern` with `args` (see the placeholder list above).
std::string FormatArgs(std::string_view pattern, const Arg* args, size_t count);

// The number of placeholders of a pattern ("%%" is none).
constexpr size_t PlaceholderCount(std::string_view pattern) {
  size_t count = 0;
  for (size_t i = 0; i + 1 < pattern.size(); ++i) {
    if (pattern[i] != '%') continue;
    if (pattern[i + 1] != '%') ++count;
    ++i;
  }
  return count;
}

// A pattern for `Count` arguments: a literal, checked while compiling, so one
// whose placeholders do not match the arguments does not compile. Texts that
// helpers pass on keep this type, so their callers' literals are checked too.
template <size_t Count>
struct Pattern {
  template <class Source>
  requires std::convertible_to<const Source&, std::string_view>
  consteval Pattern(const Source& source) : Literal(source) {
    if (PlaceholderCount(Literal) != Count) throw "the pattern's placeholders do not match its arguments";
  }

  std::string_view Literal;
};

template <class... Args>
std::string Sprintf(Pattern<sizeof...(Args)> pattern, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return FormatArgs(pattern.Literal, nullptr, 0);
  } else {
    const Arg list[] = {Arg(args)...};
    return FormatArgs(pattern.Literal, list, sizeof...(Args));
  }
}

// An error whose message is the formatted text; "%w" keeps the wrapped error's detail.
template <class... Args>
base::Error Errorf(Pattern<sizeof...(Args)> pattern, const Args&... args) {
  std::string text = Sprintf(pattern, args...);
  const base::Error* wrapped = nullptr;
  ((wrapped = [&]() -> const base::Error* {
     if constexpr (std::is_same_v<std::decay_t<Args>, base::Error>) return &args;
     return wrapped;
   }()),
   ...);
  return wrapped ? wrapped->Wrapped(std::move(text)) : base::Error(std::move(text));
}

// The %q form of a text: double quotes, backslash escapes for quotes, backslashes
// and control characters, \xNN for invalid UTF-8 bytes, \u/\U for other
// non-printable code points; printable Unicode is kept as it is.
std::string Quote(std::string_view text);

// `text` with its control characters written as %q writes them inside quotes
// (\a \b \f \r \v, the other C0 codes and DEL as \xNN, the C1 codes as \u0080
// to \u009f) and everything else unchanged, line feeds and tabs included. For
// human output that carries model text, so the text cannot drive the terminal.
std::string EscapeControls(std::string_view text);

// `text` as EscapeControls writes it, with tabs and the characters that end a
// line escaped too, as %q writes them (\t, \n, \u2028, \u2029; carriage return
// and U+0085 are controls already). For a text that must stay on one line of
// human output, such as the file of a location.
std::string EscapeOneLine(std::string_view text);

// The text of `error` for a line a person reads, such as "Error: <text>": the
// path the error names (base::PathDetail) written as EscapeOneLine writes it,
// so that a file name cannot drive the terminal or break the line; the rest as
// the message holds it.
std::string ErrorLineText(const base::Error& error);

// The %q form of one character: single quotes and the same escapes.
std::string QuoteRune(char32_t rune);

// True when the code point is printable (letters, marks, numbers, punctuation,
// symbols and the ASCII space).
bool IsPrintable(char32_t rune);

// Decodes one UTF-8 sequence at the start of `text`. Returns the code point and
// its length in bytes; an invalid or truncated sequence gives U+FFFD and length 1.
struct DecodedRune {
  char32_t Rune;
  size_t Size;
  bool Valid;
};
DecodedRune DecodeRune(std::string_view text);

// The number of code points in `text`, each invalid byte counting as one.
size_t RuneCount(std::string_view text);

// Appends the UTF-8 form of `rune` to `out`.
void AppendRune(std::string& out, char32_t rune);

// The shortest decimal text that reads back as `d` ("1.5", "1e+21", "NaN", "+Inf").
std::string FormatFloat(double d);

}  // namespace msg
