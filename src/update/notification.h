#pragma once
// The notice that a newer release exists.

#include <string>
#include <string_view>

namespace update {

// The documentation page that explains how to upgrade.
std::string UpdatingPage();

// Two lines, or three for the first notice (the line that tells how to switch the
// check off), without a final line feed. With colour the headline is bold and the
// opt-out line dim. A leading "v" of either version is dropped.
std::string RenderNotification(std::string_view current, std::string_view latest, bool firstNotice, bool useColor);

}  // namespace update
