#pragma once
// Names for the cases of parameterised tests. Without a name generator gtest
// numbers the cases and lists each with a dump of its bytes; a test name may
// hold letters, digits and underscores only.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace case_name {

// The text as a test name: every character other than a letter or a digit
// becomes '_', and a leading digit gets a '_' in front, as CMake's
// MAKE_C_IDENTIFIER does.
inline std::string Identifier(std::string_view text) {
  std::string name(text);
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  if (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0]))) name.insert(name.begin(), '_');
  return name;
}

// The name generator for cases that carry their name in a `Name` member.
struct FromNameMember {
  template <class Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    return Identifier(info.param.Name);
  }
};

}  // namespace case_name
