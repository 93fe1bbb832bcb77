#pragma once
// Whether output gets ANSI colour: the --color value of lint and view, and the
// terminal test the update notice also uses.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/error.h"
#include "base/writer.h"

namespace cmdutils {

// Reads an environment variable; nullopt when it is not set.
using EnvLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The process environment.
std::optional<std::string> LookupEnv(std::string_view name);

// "never": off; "always": on; "auto": off when NO_COLOR is set (even empty), else
// whether `writer` is a terminal. Any other value (compared case-sensitively) is an error.
base::Result<bool> ResolveColor(std::string_view value, const base::Writer& writer,
                                const EnvLookup& lookupEnv = LookupEnv);

// True only for a writer on an operating-system file that is a terminal.
bool WriterIsTerminal(const base::Writer& writer);

}  // namespace cmdutils
