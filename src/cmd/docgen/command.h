#pragma once
// `dorv documentation [path]`: writes the model as a tree of Markdown pages.

#include <memory>
#include <string>

#include "base/error.h"
#include "cli/command.h"

namespace docgen {

// The flag values of this run, set by the flag parser.
struct Options {
  std::string directory;
  std::string output;
  bool force = false;
};
inline Options flags;

// The command record with its flags bound to `flags` (reset to their defaults).
std::unique_ptr<cli::Command> NewCommand();

base::Status Run(cli::Context& context, cli::Command& command, const cli::Args& args);

}  // namespace docgen
