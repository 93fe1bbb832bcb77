#include "buildinfo/buildinfo.h"
#include "cmd/root/command.h"
#include "cmd/root/update_check.h"

namespace root {

// The update check: the last thing a successful command does. It may print a
// notice on standard error and never changes the command's outcome.
void AfterRun(cli::Context&, cli::Command& command, const cli::Args&) {
  RunUpdateCheck({.Version = buildinfo::Version(), .Out = &command.Out(), .Err = &command.Err()});
}

}  // namespace root
