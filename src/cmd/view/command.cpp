/*
 * Builds the view command: at most one positional model path, SilenceUsage set, and three flags
 * bound into one shared Options object that BindOptions passes to run.
 */
#include "cmd/view/command.h"

namespace view {

std::unique_ptr<cli::Command> NewCommand(const cli::RunWithOptions<Options>& run) {
  auto options = std::make_shared<Options>();
  auto command = std::make_unique<cli::Command>();
  command->Use = "view [path]";
  command->ShortHelp = "Renders a hierarchical summary of an DORV model";
  command->LongHelp = "Renders a hierarchical summary of an DORV model in --directory.";
  command->Example =
      "  dorv view\n"
      "  dorv view <domain>/<bounded-context>/<aggregate>\n"
      "  dorv view --with-details";
  command->Args = cli::MaximumArgs(1);
  command->SilenceUsage = true;
  command->Run = cli::BindOptions(options, run);

  cli::FlagSet& set = command->Flags();
  // Run passes --with-details to both the tree builder and the renderer, so it changes what is
  // built and what is drawn.
  set.Bool(&options->WithDetails, "with-details", 0, false,
           "show node-level details (schemas, invariants, rule prose) in addition to the skeleton");
  // Accepts any text here; Run checks it with ResolveColor only after the model has loaded and the
  // tree was narrowed.
  set.Text(&options->Color, "color", 0, "auto", "colorize output: auto, always, or never")
      .CompleteValues({"auto", "always", "never"});
  set.Text(&options->Directory, "directory", 'd', ".", "directory containing the model to summarize")
      .CompleteDirectories();
  return command;
}

}  // namespace view
