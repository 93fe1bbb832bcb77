#include "cmd/root/command.h"

namespace root {

// The update check goes here; until it exists a successful command ends quietly.
void AfterRun(cli::Context&, cli::Command&, const cli::Args&) {}

}  // namespace root
