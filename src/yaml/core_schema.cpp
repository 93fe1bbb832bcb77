/*
 * Resolves plain YAML scalars to core-schema tags and parses their values. ResolvePlainTag tries
 * null first. Text that does not start with a digit, sign or dot is then tested only for bool and
 * the merge key. Other text is tried as int, float and timestamp in that order, and anything left
 * over is a string. ParseInt keeps values that fit int64_t as integers and turns larger ones into
 * doubles.
 */
#include "yaml/core_schema.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace yaml {

namespace {

constexpr std::string_view kCorePrefix = "tag:yaml.org,2002:";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // 99 exceeds every base, so any non-digit fails the check in AreDigits.
  return 99;
}

// Removes a leading "+" or "-"; true when it was "-".
bool TakeSign(std::string_view& text) {
  if (text.empty() || (text[0] != '+' && text[0] != '-')) return false;
  bool negative = text[0] == '-';
  text.remove_prefix(1);
  return negative;
}

// Digits of `base` with "_" separators, at least one digit.
bool AreDigits(std::string_view text, int base) {
  bool any = false;
  for (char c : text) {
    if (c == '_') continue;
    // "_" may stand anywhere, even first, so callers that need a leading digit check for it
    // themselves.
    if (DigitValue(c) >= base) return false;
    any = true;
  }
  return any;
}

// Reads `min` to `max` decimal digits at `pos` into `out`, advancing `pos`.
bool ReadNumber(std::string_view text, size_t& pos, size_t min, size_t max, int& out) {
  size_t start = pos;
  out = 0;
  while (pos < text.size() && pos - start < max && IsDigit(text[pos])) out = out * 10 + (text[pos++] - '0');
  return pos - start >= min;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // Callers check that month is 1 to 12 first; the index is month - 1.
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// The nearest double to a decimal integer with "_" separators.
double ParseDecimal(std::string_view digits) {
  std::string plain;
  for (char c : digits)
    if (c != '_') plain += c;
  double result = 0;
  auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), result);
  // from_chars leaves result untouched when the value is out of range, so a value that is too
  // large is set to infinity here.
  if (ec == std::errc::result_out_of_range) return std::numeric_limits<double>::infinity();
  return result;
}

}  // namespace

std::string ShortTag(std::string_view tag) {
  // "tag:yaml.org,2002:str" becomes "!!str"; any other tag is kept whole.
  if (tag.starts_with(kCorePrefix)) return "!!" + std::string(tag.substr(kCorePrefix.size()));
  return std::string(tag);
}

bool IsNull(std::string_view text) {
  return text.empty() || text == "~" || text == "null" || text == "Null" || text == "NULL";
}

std::optional<bool> ParseBool(std::string_view text) {
  if (text == "true" || text == "True" || text == "TRUE") return true;
  if (text == "false" || text == "False" || text == "FALSE") return false;
  return std::nullopt;
}

std::optional<value::Value> ParseInt(std::string_view text) {
  bool negative = TakeSign(text);
  int base = 10;
  std::string_view digits = text;
  if (text.starts_with("0x")) {
    base = 16, digits.remove_prefix(2);
  } else if (text.starts_with("0o")) {
    base = 8, digits.remove_prefix(2);
  } else if (text.starts_with("0b")) {
    base = 2, digits.remove_prefix(2);
  } else if (text.size() > 1 && text[0] == '0' && AreDigits(text, 8)) {
    base = 8;
  } else if (text.empty() || !IsDigit(text[0])) {
    return std::nullopt;  // a decimal starts with a digit, not with "_"
  }
  if (!AreDigits(digits, base)) return std::nullopt;

  uint64_t magnitude = 0;
  double approximate = 0;
  bool overflow = false;
  for (char c : digits) {
    if (c == '_') continue;
    int digit = DigitValue(c);
    approximate = approximate * base + digit;
    // The flag is set before the multiplication wraps, and once it is set magnitude is no longer
    // used.
    if (magnitude > (UINT64_MAX - digit) / base) overflow = true;
    magnitude = magnitude * base + digit;
  }
  // The negative limit is one larger: "-9223372036854775808" stays an integer, while
  // "9223372036854775808" becomes a double.
  uint64_t limit = negative ? static_cast<uint64_t>(INT64_MAX) + 1 : static_cast<uint64_t>(INT64_MAX);
  if (overflow || magnitude > limit) {
    if (base == 10) approximate = ParseDecimal(digits);  // rounded once, not per digit
    return value::Value(negative ? -approximate : approximate);
  }
  // Subtracting from zero in unsigned arithmetic gives the bits of the negative value, INT64_MIN
  // included.
  return value::Value(negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude));
}

std::optional<double> ParseFloat(std::string_view text) {
  std::string_view unsignedText = text;
  bool negative = TakeSign(unsignedText);
  if (unsignedText == ".inf" || unsignedText == ".Inf" || unsignedText == ".INF")
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  // NaN forms are matched against the whole text, so a sign in front of them is not accepted here.
  if (text == ".nan" || text == ".NaN" || text == ".NAN") return std::numeric_limits<double>::quiet_NaN();

  // [0-9][0-9_]* ( "." [0-9_]* )?  or  "." [0-9][0-9_]* ; then an optional exponent.
  std::string plain;
  size_t pos = 0;
  const std::string_view s = unsignedText;
  bool integerDigits = false, fractionDigits = false, dot = false, exponent = false;
  if (pos < s.size() && IsDigit(s[pos])) {
    while (pos < s.size() && (IsDigit(s[pos]) || s[pos] == '_')) {
      if (s[pos] != '_') plain += s[pos];
      ++pos;
    }
    integerDigits = true;
  }
  if (pos < s.size() && s[pos] == '.') {
    dot = true;
    plain += s[pos++];
    // A leading dot needs a digit after it: ".5" passes, while "." and "._" fail.
    if (!integerDigits && (pos >= s.size() || !IsDigit(s[pos]))) return std::nullopt;
    while (pos < s.size() && (IsDigit(s[pos]) || s[pos] == '_')) {
      if (s[pos] != '_') plain += s[pos], fractionDigits = true;
      ++pos;
    }
  }
  if (!integerDigits && !fractionDigits) return std::nullopt;
  if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E')) {
    exponent = true;
    plain += s[pos++];
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) plain += s[pos++];
    if (pos >= s.size()) return std::nullopt;
    while (pos < s.size() && IsDigit(s[pos])) plain += s[pos++];
  }
  // A float needs a dot or an exponent. So "12" is left to ParseInt, while "12." and "1e3" pass.
  if (pos != s.size() || (!dot && !exponent)) return std::nullopt;

  double result = 0;
  auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), result);
  if (ec == std::errc::result_out_of_range) {
    // Too large reads as infinity, too small as zero, as the decimal text means.
    bool tiny = plain.find("e-") != std::string::npos || plain.find("E-") != std::string::npos;
    result = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  } else if (ec != std::errc() || end != plain.data() + plain.size()) {
    return std::nullopt;
  }
  return negative ? -result : result;
}

bool IsTimestamp(std::string_view text) {
  size_t pos = 0;
  int year, month, day;
  if (!ReadNumber(text, pos, 4, 4, year) || pos >= text.size() || text[pos] != '-') return false;
  ++pos;
  if (!ReadNumber(text, pos, 1, 2, month) || pos >= text.size() || text[pos] != '-') return false;
  ++pos;
  if (!ReadNumber(text, pos, 1, 2, day)) return false;
  if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return false;
  // "2001-12-14" passes, but "2001-1-14" with nothing after it fails, even though one-digit parts
  // are allowed before a time.
  if (pos == text.size()) return pos == 10;  // a date alone has two-digit month and day

  // The time: "T", "t" or blanks, then hh:mm:ss, a fraction, a zone.
  if (text[pos] == 'T' || text[pos] == 't') {
    ++pos;
  } else if (IsBlank(text[pos])) {
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
  } else {
    return false;
  }
  int hour, minute, second;
  // The hour may have one digit; minutes and seconds need two.
  if (!ReadNumber(text, pos, 1, 2, hour) || pos >= text.size() || text[pos] != ':') return false;
  ++pos;
  if (!ReadNumber(text, pos, 2, 2, minute) || pos >= text.size() || text[pos] != ':') return false;
  ++pos;
  if (!ReadNumber(text, pos, 2, 2, second)) return false;
  if (hour > 23 || minute > 59 || second > 59) return false;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    while (pos < text.size() && IsDigit(text[pos])) ++pos;
  }
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  // Blanks are allowed only between the time and a zone, so trailing blanks with no zone fail.
  if (pos == text.size()) return !IsBlank(text.back());
  // "Z" must be the last character.
  if (text[pos] == 'Z') return pos + 1 == text.size();
  if (text[pos] != '+' && text[pos] != '-') return false;
  ++pos;
  int zoneHour, zoneMinute;
  // The zone takes forms such as "+5", "-05" or "+05:30".
  if (!ReadNumber(text, pos, 1, 2, zoneHour)) return false;
  if (pos < text.size() && text[pos] == ':') {
    ++pos;
    if (!ReadNumber(text, pos, 2, 2, zoneMinute)) return false;
  }
  return pos == text.size();
}

std::string_view ResolvePlainTag(std::string_view text) {
  if (IsNull(text)) return "!!null";
  // Every other non-text form starts with a digit, a sign, a dot or "<".
  char first = text[0];
  if (!IsDigit(first) && first != '+' && first != '-' && first != '.') {
    if (ParseBool(text)) return "!!bool";
    if (text == "<<") return "!!merge";
    return "!!str";
  }
  // The order matters: "1e3" fails ParseInt and becomes a float, and "2001-12-14" fails both and
  // is checked as a timestamp.
  if (ParseInt(text)) return "!!int";
  if (ParseFloat(text)) return "!!float";
  if (IsTimestamp(text)) return "!!timestamp";
  return "!!str";
}

}  // namespace yaml
