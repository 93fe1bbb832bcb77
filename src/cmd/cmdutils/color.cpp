#include "cmd/cmdutils/color.h"

#include <unistd.h>
#include <cstdlib>

#include "msg/format.h"

namespace cmdutils {

std::optional<std::string> LookupEnv(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

base::Result<bool> ResolveColor(std::string_view value, const base::Writer& writer, const EnvLookup& lookupEnv) {
  if (value == "never") return false;
  if (value == "always") return true;
  if (value == "auto") {
    if (lookupEnv("NO_COLOR").has_value()) return false;
    return WriterIsTerminal(writer);
  }
  return msg::Errorf("unknown --color value %q (expected %q, %q, or %q)", value, "auto", "always", "never");
}

bool WriterIsTerminal(const base::Writer& writer) {
  int fd = writer.FileDescriptor();
  return fd >= 0 && ::isatty(fd) == 1;
}

}  // namespace cmdutils
