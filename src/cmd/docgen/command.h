#pragma once
// `dorv documentation [path]`: writes the model as a tree of Markdown pages.

#include <memory>
#include <string>

#include "base/error.h"
#include "cli/command.h"

namespace docgencmd {

// The flag values of one run, set by the flag parser.
struct Options {
  std::string Directory;
  std::string Output;
  bool Force = false;
};

// Writes the pages of the model in options.directory to options.output; 0 on success.
base::Result<int> Run(const Options& options, cli::Context& context, cli::Command& command, const cli::Args& args);

// The command record with its flags bound to options of its own, which it hands
// to `run` (tests pass their own run to see what the flags parsed into).
std::unique_ptr<cli::Command> NewCommand(const cli::RunWithOptions<Options>& run = Run);

}  // namespace docgencmd
