#pragma once
// `dorv view [path]`: draws the model, or the part a model path selects, as a tree.

#include <memory>
#include <string>

#include "base/error.h"
#include "cli/command.h"

namespace view {

// The flag values of this run, set by the flag parser.
struct Options {
  bool withDetails = false;
  std::string color;
  std::string directory;
};
inline Options flags;

// The command record with its flags bound to `flags` (reset to their defaults).
std::unique_ptr<cli::Command> NewCommand();

base::Status Run(cli::Context& context, cli::Command& command, const cli::Args& args);

}  // namespace view
