#pragma once
// `dorv glossary [path]`: prints the ubiquitous language of the model as Markdown.

#include <memory>
#include <string>

#include "base/error.h"
#include "cli/command.h"

namespace glossary {

// The flag values of this run, set by the flag parser.
struct Options {
  std::string directory;
  std::string language;
};
inline Options flags;

// The command record with its flags bound to `flags` (reset to their defaults).
std::unique_ptr<cli::Command> NewCommand();

base::Status Run(cli::Context& context, cli::Command& command, const cli::Args& args);

}  // namespace glossary
