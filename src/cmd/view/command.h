#pragma once
// `dorv view [path]`: draws the model, or the part a model path selects, as a tree.

#include <memory>
#include <string>

#include "base/error.h"
#include "cli/command.h"

namespace view {

// The flag values of one run, set by the flag parser.
struct Options {
  bool WithDetails = false;
  std::string Color;
  std::string Directory;
};

// Draws the model in options.directory, or the part the path selects; 0 on success.
base::Result<int> Run(const Options& options, cli::Context& context, cli::Command& command, const cli::Args& args);

// The command record with its flags bound to options of its own, which it hands
// to `run` (tests pass their own run to see what the flags parsed into).
std::unique_ptr<cli::Command> NewCommand(const cli::RunWithOptions<Options>& run = Run);

}  // namespace view
