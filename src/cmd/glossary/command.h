#pragma once
// `dorv glossary [path]`: prints the ubiquitous language of the model as Markdown.

#include <memory>
#include <string>

#include "base/error.h"
#include "cli/command.h"

namespace glossarycmd {

// The flag values of one run, set by the flag parser.
struct Options {
  std::string Directory;
  std::string Language;
};

// Prints the glossary of the model in options.directory; 0 on success.
base::Result<int> Run(const Options& options, cli::Context& context, cli::Command& command, const cli::Args& args);

// The command record with its flags bound to options of its own, which it hands
// to `run` (tests pass their own run to see what the flags parsed into).
std::unique_ptr<cli::Command> NewCommand(const cli::RunWithOptions<Options>& run = Run);

}  // namespace glossarycmd
