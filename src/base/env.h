#pragma once
// The process environment, behind a lookup that tests replace with a table.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace base {

// Reads an environment variable; nullopt when it is not set.
using EnvLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The process environment.
std::optional<std::string> LookupEnv(std::string_view name);

}  // namespace base
