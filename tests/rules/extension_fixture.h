#pragma once
// The headers of the extension documents, for cases that write them by hand.

#include <string_view>

namespace rules_testing {

inline constexpr std::string_view kStoryHeader =
    "apiVersion: schemas.dorv.dev/domain-storytelling/v1\nkind: domain-story\n";
inline constexpr std::string_view kFeatureHeader = "apiVersion: schemas.dorv.dev/given-when-then/v1\nkind: feature\n";

}  // namespace rules_testing
