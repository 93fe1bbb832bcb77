#include "cmd/dorv/entry.h"

#include "base/writer.h"
#include "cmd/lint/command.h"
#include "logging/logger.h"
#include "msg/format.h"

namespace entry {

int Run(const std::function<std::unique_ptr<cli::Command>()>& makeRoot, const cli::Args& args) {
  base::Status status;
  try {
    std::unique_ptr<cli::Command> root = makeRoot();
    cli::Context context;
    status = cli::Execute(*root, context, args);
  } catch (...) {
    // Thrown outside the command's run (which Execute reports itself): say it the same way.
    status = cli::CaughtError();
    (void)base::Stderr().Write(msg::Sprintf("Error: %s\n", status.error()));
  }
  if (!status) logging::Fatal("failed to execute command", {{"error", status.error().Message()}});
  return lint::ExitCode;
}

}  // namespace entry
