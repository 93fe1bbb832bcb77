#pragma once
// `dorv version`: prints the build's version and source revision.

#include <memory>
#include <string_view>

#include "base/error.h"
#include "cli/command.h"

namespace version {

// "dorv: <version>\nRevision: <revision>\n\n".
std::string VersionBlock(std::string_view version, std::string_view revision);

std::unique_ptr<cli::Command> NewCommand();

// 0 on success.
base::Result<int> Run(cli::Context& context, cli::Command& command, const cli::Args& args);

}  // namespace version
