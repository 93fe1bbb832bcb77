/*
 * Builds the documentation command. One shared Options object is made per command, the flags write
 * into it while parsing, and BindOptions hands it to run on execution. At most one positional
 * model path is accepted, and SilenceUsage is set.
 */
#include "cmd/docgen/command.h"

namespace docgencmd {

std::unique_ptr<cli::Command> NewCommand(const cli::RunWithOptions<Options>& run) {
  auto options = std::make_shared<Options>();
  auto command = std::make_unique<cli::Command>();
  command->Use = "documentation [path]";
  command->ShortHelp = "Writes an DORV model as a tree of Markdown pages";
  command->LongHelp =
      "Writes an DORV model in --directory as a tree of Markdown pages to --output, one page per element.";
  command->Example =
      "  dorv documentation --output docs\n"
      "  dorv documentation --output docs <domain>/<bounded-context>\n"
      "  dorv documentation --output docs --force";
  command->Args = cli::MaximumArgs(1);
  command->SilenceUsage = true;
  command->Run = cli::BindOptions(options, run);

  cli::FlagSet& set = command->Flags();
  set.Text(&options->Directory, "directory", 'd', ".", "directory containing the model to document")
      .CompleteDirectories();
  set.Text(&options->Output, "output", 'o', "", "directory to write the Markdown tree to (required)")
      .Required()
      .CompleteDirectories();
  // --force has no shorthand (0) and is off by default.
  set.Bool(&options->Force, "force", 0, false, "clear a non-empty output directory before writing");
  return command;
}

}  // namespace docgencmd
