// The program's entry: run the command tree once, then turn the outcome into the
// exit status (a failure leaves the fatal log line on standard output).

#include <memory>

#include "cli/command.h"
#include "cmd/lint/command.h"
#include "cmd/root/command.h"
#include "logging/logger.h"

int main(int argc, char** argv) {
  std::unique_ptr<cli::Command> root = root::NewCommand();
  cli::Context context;
  cli::Args args(argv + 1, argv + argc);
  base::Status status = cli::Execute(*root, context, args);
  if (!status) logging::Fatal("failed to execute command", {{"error", status.error().Message()}});
  return lint::ExitCode;
}
