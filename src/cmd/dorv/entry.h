#pragma once
// The program's one run: the command tree executed once and its outcome turned
// into the exit status. Kept apart from main so tests can run it in-process.

#include <functional>
#include <memory>

#include "cli/command.h"

namespace entry {

// Builds the root with `makeRoot` and executes it with `args`. A failure, also
// an exception thrown anywhere on the way, ends the process with the "Error:"
// line on standard error, the fatal log line on standard output and status 1.
// Otherwise returns the exit status of the command that ran.
int Run(const std::function<std::unique_ptr<cli::Command>()>& makeRoot, const cli::Args& args);

}  // namespace entry
