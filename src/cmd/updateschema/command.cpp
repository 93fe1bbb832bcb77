/*
 * Builds the update-schema command record: fixed usage and help texts, no positional arguments, no
 * flags, and the Run from run.cpp as its action.
 */
#include "cmd/updateschema/command.h"

namespace updateschema {

std::unique_ptr<cli::Command> NewCommand() {
  auto command = std::make_unique<cli::Command>();
  command->Use = "update-schema";
  command->ShortHelp = "Refreshes the local DORV schemas to match the embedded revision";
  command->LongHelp = "Refreshes the local schemas/ directory to match the embedded DORV schemas.";
  command->Args = cli::NoArgs;
  command->Run = Run;
  return command;
}

}  // namespace updateschema
