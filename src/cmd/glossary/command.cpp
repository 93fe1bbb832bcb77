/*
 * Builds the glossary command. One shared Options object receives the parsed flags, and
 * BindOptions passes it to run. The command takes at most one positional model path and sets
 * SilenceUsage.
 */
#include "cmd/glossary/command.h"

namespace glossarycmd {

std::unique_ptr<cli::Command> NewCommand(const cli::RunWithOptions<Options>& run) {
  auto options = std::make_shared<Options>();
  auto command = std::make_unique<cli::Command>();
  command->Use = "glossary [path]";
  command->ShortHelp = "Extracts the ubiquitous language of an DORV model as Markdown";
  command->LongHelp =
      "Extracts the ubiquitous language of an DORV model in --directory and writes it to stdout as Markdown.";
  command->Example =
      "  dorv glossary\n"
      "  dorv glossary <domain>\n"
      "  dorv glossary <domain>/<bounded-context>\n"
      "  dorv glossary --language de";
  command->Args = cli::MaximumArgs(1);
  command->SilenceUsage = true;
  command->Run = cli::BindOptions(options, run);

  cli::FlagSet& set = command->Flags();
  set.Text(&options->Directory, "directory", 'd', ".", "directory containing the model to read the glossary from")
      .CompleteDirectories();
  // --language has no shorthand and an empty default; empty keeps each bounded context's own
  // language. Run checks a non-empty value as a language tag before any file is read.
  set.Text(&options->Language, "language", 0, "",
           "render the glossary in this language (a BCP 47 tag such as de or de-AT); defaults to each bounded "
           "context's own language");
  return command;
}

}  // namespace glossarycmd
