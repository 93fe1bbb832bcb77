/*
 * Resolves --color to on or off. "never" and "always" decide outright, while "auto" checks
 * NO_COLOR and then whether the writer is a terminal. Any other value is an error naming the three
 * accepted values.
 */
#include "cmd/cmdutils/color.h"

#include "msg/format.h"

namespace cmdutils {

base::Result<bool> ResolveColor(std::string_view value, const base::Writer& writer, const base::EnvLookup& lookupEnv) {
  if (value == "never") return false;
  if (value == "always") return true;
  if (value == "auto") {
    if (lookupEnv("NO_COLOR").has_value()) return false;
    return base::WriterIsTerminal(writer);
  }
  return msg::Errorf("unknown --color value %q (expected %q, %q, or %q)", value, "auto", "always", "never");
}

}  // namespace cmdutils
