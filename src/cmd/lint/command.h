#pragma once
// `dorv lint`: lints the model in --directory and sets the exit status.

#include <memory>
#include <string>

#include "base/error.h"
#include "cli/command.h"

namespace lint {

// The flag values of this run, set by the flag parser.
struct Options {
  std::string format;
  std::string color;
  std::string directory;
  bool warningsAsErrors = false;
};
inline Options flags;

// 0, or 1 when a finding is an error (or a warning under --warnings-as-errors); read by main.
inline int ExitCode = 0;

// The command record with its flags bound to `flags` (reset to their defaults).
std::unique_ptr<cli::Command> NewCommand();

base::Status Run(cli::Context& context, cli::Command& command, const cli::Args& args);

}  // namespace lint
