#pragma once
// URI references as schemas use them in `$id` and `$ref`, and the JSON pointers
// that their fragments hold.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jsonschema {

// Resolves `reference` against `base` by the rules of RFC 3986 (section 5.2),
// dot segments removed. An empty base leaves the reference as it is.
std::string ResolveReference(std::string_view base, std::string_view reference);

// A URI split at its first "#".
struct SplitURI {
  std::string_view Resource;  // everything before "#"
  std::string_view Fragment;  // everything after it, still percent-encoded
  bool HasFragment = false;
};
SplitURI SplitFragment(std::string_view uri);

// True when the URI carries a scheme ("https:", "urn:").
bool IsAbsoluteURI(std::string_view uri);

// The decoded tokens of a JSON pointer fragment ("/a~1b/0" gives "a/b" and "0"),
// percent-decoding first. Nullopt when the fragment is not a pointer (it does not
// start with "/" and is not empty) or holds a broken escape.
std::optional<std::vector<std::string>> ParsePointerFragment(std::string_view fragment);

// Appends one reference token to a JSON pointer, escaping "~" and "/".
void AppendPointerToken(std::string& pointer, std::string_view token);

// The percent-decoded text, or nullopt when a "%" is not followed by two hex digits.
std::optional<std::string> PercentDecode(std::string_view text);

}  // namespace jsonschema
