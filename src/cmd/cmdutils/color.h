#pragma once
// Whether output gets ANSI colour: the --color value of lint and view.

#include <string_view>

#include "base/env.h"
#include "base/error.h"
#include "base/writer.h"

namespace cmdutils {

// "never": off; "always": on; "auto": off when NO_COLOR is set (even empty), else
// whether `writer` is a terminal. Any other value (compared case-sensitively) is an error.
base::Result<bool> ResolveColor(std::string_view value, const base::Writer& writer,
                                const base::EnvLookup& lookupEnv = base::LookupEnv);

}  // namespace cmdutils
