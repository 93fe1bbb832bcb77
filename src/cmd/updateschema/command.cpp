#include "cmd/updateschema/command.h"

namespace updateschema {

std::unique_ptr<cli::Command> NewCommand() {
  auto command = std::make_unique<cli::Command>();
  command->use = "update-schema";
  command->shortHelp = "Refreshes the local DORV schemas to match the embedded revision";
  command->longHelp = "Refreshes the local schemas/ directory to match the embedded DORV schemas.";
  command->args = cli::NoArgs;
  command->run = Run;
  return command;
}

}  // namespace updateschema
