/*
 * Builds the version command and its action. The action writes VersionBlock, filled with the
 * build's version and revision, to the command's output. The command sets no Args rule.
 */
#include "cmd/version/command.h"

#include "buildinfo/buildinfo.h"
#include "msg/format.h"

namespace version {

std::string VersionBlock(std::string_view version, std::string_view revision) {
  // For example, version "1.2.0" and revision "abc" give "dorv: 1.2.0\nRevision: abc\n\n".
  return msg::Sprintf("dorv: %s\nRevision: %s\n\n", version, revision);
}

std::unique_ptr<cli::Command> NewCommand() {
  auto command = std::make_unique<cli::Command>();
  command->Use = "version";
  command->ShortHelp = "Prints the dorv version";
  command->LongHelp = "Prints the dorv version.";
  command->Run = Run;
  return command;
}

// Positional arguments are accepted and ignored.
base::Result<int> Run(cli::Context&, cli::Command& command, const cli::Args&) {
  return cli::ExitStatusOf(command.Out().Write(VersionBlock(buildinfo::Version(), buildinfo::Revision())));
}

}  // namespace version
