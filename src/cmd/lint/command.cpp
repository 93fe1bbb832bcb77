#include "cmd/lint/command.h"

namespace lint {

std::unique_ptr<cli::Command> NewCommand(const cli::RunWithOptions<Options>& run) {
  auto options = std::make_shared<Options>();
  auto command = std::make_unique<cli::Command>();
  command->use = "lint";
  command->shortHelp = "Lints an DORV model";
  command->longHelp = "Lints all .dorv.yaml files in --directory (default: the current directory).";
  command->args = cli::NoArgs;
  command->silenceUsage = true;
  command->run = cli::BindOptions(options, run);

  cli::FlagSet& set = command->Flags();
  set.Text(&options->format, "format", 0, "human", "output format: human or json").CompleteValues({"human", "json"});
  set.Text(&options->color, "color", 0, "auto", "colorize human output: auto, always, or never")
      .CompleteValues({"auto", "always", "never"});
  set.Text(&options->directory, "directory", 'd', ".", "directory containing the model to lint").CompleteDirectories();
  set.Bool(&options->warningsAsErrors, "warnings-as-errors", 0, false,
           "treat warning-severity findings as errors for exit-code purposes");
  return command;
}

}  // namespace lint
