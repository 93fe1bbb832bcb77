#pragma once
// `dorv lint`: lints the model in --directory; its findings decide the exit status.

#include <memory>
#include <string>

#include "base/error.h"
#include "cli/command.h"

namespace lint {

// The flag values of one run, set by the flag parser.
struct Options {
  std::string Format;
  std::string Color;
  std::string Directory;
  bool WarningsAsErrors = false;
};

// Prints the findings of the model in options.directory; the exit status is 1
// when a finding is an error (or a warning under --warnings-as-errors), else 0.
base::Result<int> Run(const Options& options, cli::Context& context, cli::Command& command, const cli::Args& args);

// The command record with its flags bound to options of its own, which it hands
// to `run` (tests pass their own run to see what the flags parsed into).
std::unique_ptr<cli::Command> NewCommand(const cli::RunWithOptions<Options>& run = Run);

}  // namespace lint
