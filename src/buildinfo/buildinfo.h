#pragma once
// What the build knows of itself, fixed when the project is configured: the
// version that `dorv version` prints and the update check compares.

#include <string_view>

namespace buildinfo {

// The text of a build that carries no version; the update check skips it.
inline constexpr std::string_view kVersionUnavailable = "(version unavailable)";

// A semantic version with a leading "v", and the 40-hex commit the build came
// from ("(revision unavailable)" outside a git checkout).
std::string_view Version();
std::string_view Revision();

}  // namespace buildinfo
