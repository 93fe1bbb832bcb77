#pragma once
// The root command `dorv` with its sub-commands.

#include <memory>

#include "cli/command.h"

namespace root {

// The root and its seven sub-commands, in the order add-schema, documentation,
// glossary, lint, update-schema, version, view.
std::unique_ptr<cli::Command> NewCommand();

// Runs after any sub-command succeeded (the update check).
void AfterRun(cli::Context& context, cli::Command& command, const cli::Args& args);

}  // namespace root
