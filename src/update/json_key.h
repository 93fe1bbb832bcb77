#pragma once
// JSON objects from outside (the cache file, the endpoint's answer) are read the
// forgiving way: a key matches a field name without regard to letter case.

#include <algorithm>
#include <string_view>

namespace update {

// `key` equals the lower-case `fieldName` when ASCII letters are compared without case.
inline bool KeyMatches(std::string_view key, std::string_view fieldName) {
  return std::equal(key.begin(), key.end(), fieldName.begin(), fieldName.end(),
                    [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
}

}  // namespace update
