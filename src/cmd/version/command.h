#pragma once
// `dorv version`: prints the build's version and source revision.

#include <memory>
#include <string_view>

#include "base/error.h"
#include "cli/command.h"

namespace version {

// The text of a build that carries no version; the update check skips it.
inline constexpr std::string_view kVersionUnavailable = "(version unavailable)";

// Fixed at build time: a semantic version with a leading "v", and the 40-hex
// commit the build came from ("(revision unavailable)" outside a git checkout).
std::string_view BuildVersion();
std::string_view BuildRevision();

// "dorv: <version>\nRevision: <revision>\n\n".
std::string VersionBlock(std::string_view version, std::string_view revision);

std::unique_ptr<cli::Command> NewCommand();

// 0 on success.
base::Result<int> Run(cli::Context& context, cli::Command& command, const cli::Args& args);

}  // namespace version
