#pragma once
// `dorv update-schema`: rewrites schemas/ of the current folder when it differs from the built-in schema files.

#include <memory>

#include "base/error.h"
#include "cli/command.h"

namespace updateschema {

// The command record; it takes no flags and no arguments.
std::unique_ptr<cli::Command> NewCommand();

// 0 on success.
base::Result<int> Run(cli::Context& context, cli::Command& command, const cli::Args& args);

}  // namespace updateschema
