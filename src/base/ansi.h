#pragma once
// The ANSI styling codes every coloured output uses. A styled piece is its
// codes, the text and kReset.

#include <string_view>

namespace base::ansi {

inline constexpr std::string_view kReset = "\x1b[0m";
inline constexpr std::string_view kBold = "\x1b[1m";
inline constexpr std::string_view kDim = "\x1b[2m";
inline constexpr std::string_view kRed = "\x1b[31m";
inline constexpr std::string_view kYellow = "\x1b[33m";
inline constexpr std::string_view kCyan = "\x1b[36m";

}  // namespace base::ansi
