#pragma once
// `dorv add-schema`: writes the built-in schema files into schemas/ of the current folder.

#include <memory>

#include "base/error.h"
#include "cli/command.h"

namespace addschema {

// The command record; it takes no flags and no arguments.
std::unique_ptr<cli::Command> NewCommand();

// 0 on success.
base::Result<int> Run(cli::Context& context, cli::Command& command, const cli::Args& args);

}  // namespace addschema
