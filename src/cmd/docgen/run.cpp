#include "cmd/docgen/command.h"
#include "docgen/pages.h"
#include "docgen/write.h"
#include "modelpath/modelpath.h"
#include "runner/runner.h"

namespace docgencmd {

// The output folder is looked at only after the model loaded and every page was
// built, so a bad path or model leaves it untouched. The model's diagnostics are
// not shown: a model with errors is documented as it stands.
base::Result<int> Run(const Options& options, cli::Context&, cli::Command&, const cli::Args& args) {
  base::Result<std::vector<std::string>> segments = modelpath::ParsePath(args.empty() ? "" : args.front());
  if (!segments.ok()) return segments.error();

  base::Result<runner::Outcome> outcome = runner::RunRequiringModel(runner::Context{}, options.Directory);
  if (!outcome.ok()) return outcome.error();

  base::Result<std::vector<docgen::Page>> pages = docgen::Build(*outcome->Model(), *segments);
  if (!pages.ok()) return pages.error();
  // Clearing must never take the model, the current or the home folder with it.
  if (options.Force) {
    std::vector<std::string> modelFiles;
    modelFiles.reserve(outcome->Files().size());
    for (const parser::ParsedFile& file : outcome->Files()) modelFiles.push_back(file.Path());
    if (base::Status refused = docgen::RefuseClearing(options.Output, docgen::PlacesOf(options.Output, modelFiles));
        !refused.ok()) {
      return refused.error();
    }
  }
  return cli::ExitStatusOf(docgen::Write(*pages, options.Output, options.Force));
}

}  // namespace docgencmd
