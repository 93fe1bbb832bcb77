#include "cmd/glossary/command.h"
#include "glossary/glossary.h"
#include "model/model.h"
#include "modelpath/modelpath.h"
#include "msg/format.h"
#include "runner/runner.h"

namespace glossarycmd {

// The path and the language are checked before any file is read. The pipeline's
// findings are not shown: a model with errors still has a glossary, and
// `dorv lint` is the place to read them.
base::Result<int> Run(const Options& options, cli::Context&, cli::Command& command, const cli::Args& args) {
  base::Result<std::vector<std::string>> segments = modelpath::ParsePath(args.empty() ? "" : args.front());
  if (!segments.ok()) return segments.error();

  if (!options.Language.empty() && !model::IsLanguageTag(options.Language)) {
    return msg::Errorf("invalid language %q: expected a BCP 47 language tag such as \"de\" or \"de-AT\"",
                       options.Language);
  }

  base::Result<runner::Outcome> outcome = runner::RunRequiringModel(runner::Context{}, options.Directory);
  if (!outcome.ok()) return outcome.error();

  base::Result<glossary::Glossary> terms = glossary::Build(*outcome->Model(), *segments, options.Language);
  if (!terms.ok()) return terms.error();
  // The glossary is model text through and through; none of it may drive the terminal.
  return cli::ExitStatusOf(command.Out().Write(msg::EscapeControls(glossary::Render(*terms))));
}

}  // namespace glossarycmd
