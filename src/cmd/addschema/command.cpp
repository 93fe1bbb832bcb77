/*
 * Builds the add-schema command record: usage and help texts, no positional arguments, no flags,
 * and the Run from run.cpp as its action.
 */
#include "cmd/addschema/command.h"

namespace addschema {

std::unique_ptr<cli::Command> NewCommand() {
  auto command = std::make_unique<cli::Command>();
  command->Use = "add-schema";
  command->ShortHelp = "Writes the embedded DORV schemas into the current directory";
  command->LongHelp = "Writes the embedded DORV schemas into a schemas/ directory for editor support.";
  command->Args = cli::NoArgs;
  command->Run = Run;
  return command;
}

}  // namespace addschema
