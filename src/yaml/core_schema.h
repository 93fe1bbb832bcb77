#pragma once
// The YAML 1.2 core schema as this reader applies it: which tag a plain scalar's
// text resolves to, and how the text of each scalar tag reads as a value.
//
//   !!null       "", "~", "null", "Null", "NULL"
//   !!bool       "true", "True", "TRUE", "false", "False", "FALSE"
//   !!int        optional sign, then decimal digits, "0x" hexadecimal, "0o" octal,
//                a leading-zero octal ("010" is 8) or "0b" binary; "_" may
//                separate digits ("1_000"). A leading zero followed by an 8 or a 9
//                ("09") reads as decimal.
//   !!float      decimals and exponents ("1.5", ".5", "1.", "1e3", "6.8e-5"),
//                ".inf" / ".Inf" / ".INF" with an optional sign, ".nan" / ".NaN" / ".NAN"
//   !!timestamp  a date "2024-01-01" or a date-time "2024-01-01T10:00:00Z",
//                "2001-12-14 21:59:43.10 -5" (month, day and time must exist)
//   !!merge      "<<"
//   !!str        everything else ("yes", "on", "0X1F")

#include <optional>
#include <string>
#include <string_view>

#include "value/value.h"

namespace yaml {

// The core-schema tag of a plain scalar with this text.
std::string_view ResolvePlainTag(std::string_view text);

// The short form of a tag as libyaml reports it: "tag:yaml.org,2002:str" is
// "!!str"; any other tag ("!local", "tag:example.com,2000:x") stays as it is.
std::string ShortTag(std::string_view tag);

bool IsNull(std::string_view text);
std::optional<bool> ParseBool(std::string_view text);
// An integer form: an int64 value, or a double when it does not fit in 64 bits.
std::optional<value::Value> ParseInt(std::string_view text);
// A float form (not an integer form): its value, infinities and NaN included.
std::optional<double> ParseFloat(std::string_view text);
bool IsTimestamp(std::string_view text);

}  // namespace yaml
