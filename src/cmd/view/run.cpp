#include "cmd/cmdutils/color.h"
#include "cmd/view/command.h"
#include "modelpath/modelpath.h"
#include "runner/runner.h"
#include "tree/annotate.h"
#include "tree/builder.h"
#include "tree/render.h"

namespace view {

// The tree is marked before it is narrowed, so a selected subtree carries the
// marks of everything below it; colour is decided last, after the model loaded.
base::Result<int> Run(const Options& options, cli::Context&, cli::Command& command, const cli::Args& args) {
  base::Result<std::vector<std::string>> segments = modelpath::ParsePath(args.empty() ? "" : args.front());
  if (!segments.ok()) return segments.error();

  base::Result<runner::Outcome> outcome = runner::RunRequiringModel(runner::Context{}, options.Directory);
  if (!outcome.ok()) return outcome.error();

  tree::NodePtr root = tree::Build(*outcome->Model(), options.WithDetails);
  tree::Annotate(root, outcome->Diagnostics);
  base::Result<tree::NodePtr> selected = tree::Narrow(root, *segments);
  if (!selected.ok()) return selected.error();

  base::Writer& out = command.Out();
  base::Result<bool> color = cmdutils::ResolveColor(options.Color, out);
  if (!color.ok()) return color.error();
  return cli::ExitStatusOf(out.Write(tree::Render(selected->get(), *color, options.WithDetails)));
}

}  // namespace view
