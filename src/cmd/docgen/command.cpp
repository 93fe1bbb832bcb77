#include "cmd/docgen/command.h"

namespace docgencmd {

std::unique_ptr<cli::Command> NewCommand(const cli::RunWithOptions<Options>& run) {
  auto options = std::make_shared<Options>();
  auto command = std::make_unique<cli::Command>();
  command->use = "documentation [path]";
  command->shortHelp = "Writes an DORV model as a tree of Markdown pages";
  command->longHelp =
      "Writes an DORV model in --directory as a tree of Markdown pages to --output, one page per element.";
  command->example =
      "  dorv documentation --output docs\n"
      "  dorv documentation --output docs <domain>/<bounded-context>\n"
      "  dorv documentation --output docs --force";
  command->args = cli::MaximumArgs(1);
  command->silenceUsage = true;
  command->run = cli::BindOptions(options, run);

  cli::FlagSet& set = command->Flags();
  set.Text(&options->directory, "directory", 'd', ".", "directory containing the model to document")
      .CompleteDirectories();
  set.Text(&options->output, "output", 'o', "", "directory to write the Markdown tree to (required)")
      .Required()
      .CompleteDirectories();
  set.Bool(&options->force, "force", 0, false, "clear a non-empty output directory before writing");
  return command;
}

}  // namespace docgencmd
