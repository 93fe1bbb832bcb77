#pragma once
// Release versions: semantic versions (2.0.0) written with or without a leading "v".

#include <cstddef>
#include <string_view>

#include "base/error.h"

namespace update {

// The text without one leading "v".
std::string_view StripVPrefix(std::string_view version);

// Whether `latest` has higher precedence than `current`. Both may omit the leading
// "v"; "v1" and "v1.2" stand for "v1.0.0" and "v1.2.0". Build metadata is ignored.
// Errors: "invalid current version %q", "invalid latest version %q".
base::Result<bool> IsNewer(std::string_view current, std::string_view latest);

}  // namespace update
