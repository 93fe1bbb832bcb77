#include "cmd/dorv/entry.h"

#include "base/writer.h"
#include "logging/logger.h"
#include "msg/format.h"

namespace entry {

namespace {

// The tree built and executed once; a throw outside the command's run (which
// Execute reports itself) is reported the same way.
base::Result<int> Execute(const std::function<std::unique_ptr<cli::Command>()>& makeRoot, const cli::Args& args) {
  try {
    std::unique_ptr<cli::Command> root = makeRoot();
    cli::Context context;
    return cli::Execute(*root, context, args);
  } catch (...) {
    base::Error failure = cli::CaughtError();
    (void)base::Stderr().Write(msg::Sprintf("Error: %s\n", msg::ErrorLineText(failure)));
    return failure;
  }
}

}  // namespace

int Run(const std::function<std::unique_ptr<cli::Command>()>& makeRoot, const cli::Args& args) {
  base::Result<int> status = Execute(makeRoot, args);
  if (!status) logging::Fatal("failed to execute command", {{"error", status.error().Message()}});
  return *status;
}

}  // namespace entry
