/*
 * Looks up a variable with getenv and returns its value as a new string, or nullopt when it is
 * unset.
 */
#include "base/env.h"

#include <cstdlib>

namespace base {

std::optional<std::string> LookupEnv(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace base
