/*
 * Builds the lint command: no positional arguments, SilenceUsage set, and four flags bound into a
 * shared Options object that BindOptions passes to run. Only --directory has a shorthand.
 */
#include "cmd/lint/command.h"

namespace lint {

std::unique_ptr<cli::Command> NewCommand(const cli::RunWithOptions<Options>& run) {
  auto options = std::make_shared<Options>();
  auto command = std::make_unique<cli::Command>();
  command->Use = "lint";
  command->ShortHelp = "Lints an DORV model";
  command->LongHelp = "Lints all .dorv.yaml files in --directory (default: the current directory).";
  command->Args = cli::NoArgs;
  command->SilenceUsage = true;
  command->Run = cli::BindOptions(options, run);

  cli::FlagSet& set = command->Flags();
  // --format and --color accept any text here, and the listed values feed only completion. Unknown
  // values are rejected later, in SelectFormatter.
  set.Text(&options->Format, "format", 0, "human", "output format: human or json").CompleteValues({"human", "json"});
  set.Text(&options->Color, "color", 0, "auto", "colorize human output: auto, always, or never")
      .CompleteValues({"auto", "always", "never"});
  set.Text(&options->Directory, "directory", 'd', ".", "directory containing the model to lint").CompleteDirectories();
  set.Bool(&options->WarningsAsErrors, "warnings-as-errors", 0, false,
           "treat warning-severity findings as errors for exit-code purposes");
  return command;
}

}  // namespace lint
