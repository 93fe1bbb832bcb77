#include "cmd/addschema/command.h"

namespace addschema {

std::unique_ptr<cli::Command> NewCommand() {
  auto command = std::make_unique<cli::Command>();
  command->use = "add-schema";
  command->shortHelp = "Writes the embedded DORV schemas into the current directory";
  command->longHelp = "Writes the embedded DORV schemas into a schemas/ directory for editor support.";
  command->args = cli::NoArgs;
  command->run = Run;
  return command;
}

}  // namespace addschema
