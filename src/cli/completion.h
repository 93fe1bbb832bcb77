#pragma once
// Shell completion: scripts for bash, zsh and fish that complete the
// sub-commands and flags of a command tree, and the built-in `completion`
// command that prints them.

#include <memory>
#include <string>

#include "cli/command.h"

namespace cli {

std::string BashCompletion(const Command& root);
std::string ZshCompletion(const Command& root);
std::string FishCompletion(const Command& root);

// `completion` with one sub-command per shell.
std::unique_ptr<Command> NewCompletionCommand(const Command& root);

}  // namespace cli
