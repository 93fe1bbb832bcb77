/*
 * Assembles the dorv root: its usage and help texts, AfterRun as the hook after a command, and
 * seven sub-commands. Each sub-command is made by its own NewCommand with its default run and
 * added in alphabetical order of its name.
 */
#include "cmd/root/command.h"

#include "cmd/addschema/command.h"
#include "cmd/docgen/command.h"
#include "cmd/glossary/command.h"
#include "cmd/lint/command.h"
#include "cmd/updateschema/command.h"
#include "cmd/version/command.h"
#include "cmd/view/command.h"

namespace root {

std::unique_ptr<cli::Command> NewCommand() {
  auto command = std::make_unique<cli::Command>();
  command->Use = "dorv";
  command->ShortHelp = "dorv - tools for quarvel";
  command->LongHelp = "dorv - tools for quarvel.";
  command->AfterRun = AfterRun;

  command->AddCommand(addschema::NewCommand());
  command->AddCommand(docgencmd::NewCommand());
  command->AddCommand(glossarycmd::NewCommand());
  command->AddCommand(lint::NewCommand());
  command->AddCommand(updateschema::NewCommand());
  command->AddCommand(version::NewCommand());
  command->AddCommand(view::NewCommand());
  return command;
}

}  // namespace root
