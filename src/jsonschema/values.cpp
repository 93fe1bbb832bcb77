/*
 * Implements the JSON number and text rules: exact ordering across integers and floats, a
 * multiple-of test done on decimal forms, and the texts numbers and strings take in messages.
 * IsMultipleOf turns both numbers into a Decimal through ToDecimal and reduces them with PowMod in
 * 128-bit arithmetic. FormatNumber groups the thousands of the integer part, and Display picks
 * FormatNumber or QuoteSingle by the value's variant index.
 */
#include "jsonschema/values.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "msg/format.h"

namespace jsonschema {

namespace {

// A number as digits times a power of ten, trailing zeros moved into the exponent.
struct Decimal {
  // Digits is the magnitude only; the sign is dropped because ToDecimal serves only the
  // multiple-of test.
  uint64_t Digits = 0;
  int Exponent = 0;
};

Decimal ToDecimal(const value::Value& number) {
  Decimal d;
  if (number.IsInt()) {
    int64_t i = number.AsInt();
    // Negating in unsigned arithmetic keeps the most negative int64 from overflowing: it becomes
    // 2^63.
    d.Digits = i < 0 ? static_cast<uint64_t>(0) - static_cast<uint64_t>(i) : static_cast<uint64_t>(i);
  } else {
    // The shortest round-trip form, "d.ddde±x", read back as digits and exponent.
    char buf[64];
    // Example: 0.0075 prints as "7.5e-03"; the digits 7 and 5 give 75 with one fraction digit, and
    // the exponent -3 minus 1 gives Exponent -4, that is 75 × 10^-4.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::fabs(number.AsFloat()), std::chars_format::scientific);
    (void)ec;
    std::string_view text(buf, static_cast<size_t>(end - buf));
    size_t e = text.find('e');
    int fractionDigits = 0;
    bool inFraction = false;
    for (char c : text.substr(0, e)) {
      if (c == '.') {
        inFraction = true;
        continue;
      }
      d.Digits = d.Digits * 10 + static_cast<uint64_t>(c - '0');
      if (inFraction) ++fractionDigits;
    }
    int exponent = 0;
    // A '+' is skipped because from_chars takes no leading plus sign, while a '-' stays so the
    // exponent reads as negative.
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    d.Exponent = exponent - fractionDigits;
  }
  // Zero is pinned to {0, 0}, since the trailing-zero loop below would never end on zero digits.
  if (d.Digits == 0) return {0, 0};
  // Example: 1200 becomes Digits 12 with Exponent 2.
  while (d.Digits % 10 == 0) {
    d.Digits /= 10;
    ++d.Exponent;
  }
  return d;
}

// (base ^ exponent) mod modulus, for a modulus below 2^64.
uint64_t PowMod(uint64_t base, int exponent, uint64_t modulus) {
  // Residues stay below the modulus, so their product fits in 128 bits; 1 % modulus makes a
  // modulus of 1 give 0.
  unsigned __int128 result = 1 % modulus, b = base % modulus;
  while (exponent > 0) {
    if (exponent & 1) result = result * b % modulus;
    b = b * b % modulus;
    exponent >>= 1;
  }
  return static_cast<uint64_t>(result);
}

// Example: "-1234567.5" gives "-1,234,567.5": a comma goes before each integer digit whose count
// of following digits is a multiple of three.
std::string GroupThousands(std::string_view text) {
  // text: optional "-", integer digits, optional fraction or exponent.
  size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
  size_t end = text.find_first_of(".e", start);
  if (end == std::string_view::npos) end = text.size();
  std::string out(text.substr(0, start));
  size_t digits = end - start;
  for (size_t i = 0; i < digits; ++i) {
    if (i > 0 && (digits - i) % 3 == 0) out.push_back(',');
    out.push_back(text[start + i]);
  }
  out.append(text.substr(end));
  return out;
}

}  // namespace

std::string_view TypeName(JSONType type) {
  switch (type) {
    case JSONType::kNull: return "null";
    case JSONType::kBoolean: return "boolean";
    case JSONType::kNumber: return "number";
    case JSONType::kString: return "string";
    case JSONType::kArray: return "array";
    case JSONType::kObject: return "object";
    case JSONType::kInvalid: break;
  }
  return "invalid";
}

// NaN and the infinities count as not integral because of the isfinite check.
bool IsIntegral(const value::Value& number) {
  if (number.IsInt()) return true;
  if (!number.IsFloat()) return false;
  double d = number.AsFloat();
  return std::isfinite(d) && std::floor(d) == d;
}

int CompareNumbers(const value::Value& a, const value::Value& b) {
  if (a.IsInt() && b.IsInt()) return a.AsInt() < b.AsInt() ? -1 : a.AsInt() > b.AsInt() ? 1 : 0;
  // An 80-bit long double holds every int64 and every double exactly.
  long double x = a.IsInt() ? static_cast<long double>(a.AsInt()) : static_cast<long double>(a.AsFloat());
  long double y = b.IsInt() ? static_cast<long double>(b.AsInt()) : static_cast<long double>(b.AsFloat());
  return x < y ? -1 : x > y ? 1 : 0;
}

bool IsMultipleOf(const value::Value& number, const value::Value& divisor) {
  if (number.IsInt() && divisor.IsInt()) {
    int64_t d = divisor.AsInt();
    return d == 1 || number.AsInt() % d == 0;
  }
  Decimal x = ToDecimal(number);
  Decimal m = ToDecimal(divisor);
  // Zero is a multiple of any divisor, and a zero divisor never divides a nonzero number.
  if (x.Digits == 0) return true;
  if (m.Digits == 0) return false;
  if (x.Exponent < m.Exponent) {
    // x has no trailing zero digit, so it is no multiple of m's digits times a
    // power of ten.
    return false;
  }
  // With x = X·10^a and m = M·10^b and a ≥ b, x/m is whole when M divides X·10^(a−b), tested as (X
  // mod M)·(10^(a−b) mod M) mod M. Example: 0.0075 is 75e-4 and 0.0001 is 1e-4, so rest is 0 and
  // the result is true; 0.3 against 0.2 gives 3 mod 2 = 1, times 1, so false.
  uint64_t rest = x.Digits % m.Digits;
  unsigned __int128 scaled = static_cast<unsigned __int128>(rest) * PowMod(10, x.Exponent - m.Exponent, m.Digits);
  return scaled % m.Digits == 0;
}

std::string FormatNumber(const value::Value& number) {
  if (number.IsInt()) return GroupThousands(std::to_string(number.AsInt()));
  double d = number.AsFloat();
  // Non-finite values have no digits to group, so their text is returned as formatted.
  if (!std::isfinite(d)) return msg::FormatFloat(d);
  // Negative zero compares equal to 0, so it is formatted as positive zero.
  return GroupThousands(msg::FormatFloat(d == 0 ? 0.0 : d));
}

std::string QuoteSingle(std::string_view text) {
  // The double-quoted form, turned into a single-quoted one: \" becomes ", and
  // ' gets its backslash.
  std::string doubled = msg::Quote(text);
  // The first and last characters of the double-quoted form are dropped as its outer quotes.
  std::string_view inner = std::string_view(doubled).substr(1, doubled.size() - 2);
  std::string out = "'";
  for (size_t i = 0; i < inner.size(); ++i) {
    char c = inner[i];
    if (c == '\\' && i + 1 < inner.size()) {
      if (inner[i + 1] == '"') {
        out.push_back('"');
      } else {
        out.push_back('\\');
        out.push_back(inner[i + 1]);
      }
      ++i;
    } else if (c == '\'') {
      out += "\\'";
    } else {
      out.push_back(c);
    }
  }
  out.push_back('\'');
  return out;
}

std::string Display(const value::Value& v) {
  // Dispatches on the variant index: 0 null, 1 boolean, 2 and 3 the two number alternatives, 4
  // text; any other index, such as a list or a map, shows as "value". Reordering the value's
  // variant alternatives would break this mapping.
  switch (v.Data.index()) {
    case 0: return "null";
    case 1: return v.AsBool() ? "true" : "false";
    case 2:
    case 3: return FormatNumber(v);
    case 4: return QuoteSingle(v.AsString());
    default: return "value";
  }
}

bool IsContainer(const value::Value& v) { return v.IsList() || v.IsMap(); }

}  // namespace jsonschema
