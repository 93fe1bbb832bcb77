#include "cmd/docgen/command.h"
#include "docgen/pages.h"
#include "docgen/write.h"
#include "modelpath/modelpath.h"
#include "msg/format.h"
#include "runner/runner.h"

namespace docgen {

// The output folder is looked at only after the model loaded and every page was
// built, so a bad path or model leaves it untouched. The model's diagnostics are
// not shown: a model with errors is documented as it stands.
base::Status Run(cli::Context&, cli::Command&, const cli::Args& args) {
  base::Result<std::vector<std::string>> segments = modelpath::ParsePath(args.empty() ? "" : args.front());
  if (!segments.ok()) return segments.error();

  base::Result<runner::Outcome> outcome = runner::RunWithModel(runner::Context{}, flags.directory);
  if (!outcome.ok()) return outcome.error();
  if (!outcome->Model) {
    return msg::Errorf("the resolver could not produce a model for %q; run `dorv lint` for diagnostics",
                       flags.directory);
  }

  base::Result<std::vector<Page>> pages = Build(*outcome->Model, *segments);
  if (!pages.ok()) return pages.error();
  if (flags.force) {
    if (base::Status kept = KeepsModelFolder(flags.output, flags.directory); !kept.ok()) return kept;
  }
  return Write(*pages, flags.output, flags.force);
}

}  // namespace docgen
