/*
 * Implements lint's run. The runner yields the model's diagnostics, and SelectFormatter picks JSON
 * or human output with the resolved colour. The formatter then writes the diagnostics to the
 * command's output, and ExitCodeFor turns them into 0 or 1. A runner, format, colour or write
 * failure is returned as an error instead of an exit status.
 */
#include "cmd/lint/run.h"

#include "cmd/lint/command.h"
#include "msg/format.h"
#include "runner/runner.h"

namespace lint {

base::Result<std::unique_ptr<reporter::Formatter>> SelectFormatter(std::string_view format, std::string_view color,
                                                                   const base::Writer& writer,
                                                                   const base::EnvLookup& lookupEnv) {
  // With json the colour value is never read, so even an invalid --color passes.
  if (format == "json") return std::unique_ptr<reporter::Formatter>(std::make_unique<reporter::JSONFormatter>());
  if (format == "human") {
    base::Result<bool> colors = cmdutils::ResolveColor(color, writer, lookupEnv);
    if (!colors.ok()) return colors.error();
    return std::unique_ptr<reporter::Formatter>(std::make_unique<reporter::HumanFormatter>(*colors));
  }
  return msg::Errorf("unknown --format value %q (expected %q or %q)", format, "human", "json");
}

int ExitCodeFor(const std::vector<diag::Diagnostic>& diagnostics, bool warningsAsErrors) {
  for (const diag::Diagnostic& diagnostic : diagnostics) {
    // Stops at the first finding that decides 1. A lone warning gives 0, or 1 with
    // warningsAsErrors, and an empty list gives 0.
    if (diagnostic.Severity == diag::Severity::kError) return 1;
    if (diagnostic.Severity == diag::Severity::kWarning && warningsAsErrors) return 1;
  }
  return 0;
}

// The pipeline runs first: a bad --format or --color is noticed only after it
// succeeded, and then nothing is written.
base::Result<int> Run(const Options& options, cli::Context&, cli::Command& command, const cli::Args&) {
  base::Result<std::vector<diag::Diagnostic>> diagnostics = runner::Run(runner::Context{}, options.Directory);
  if (!diagnostics.ok()) return diagnostics.error();

  base::Writer& out = command.Out();
  base::Result<std::unique_ptr<reporter::Formatter>> formatter = SelectFormatter(options.Format, options.Color, out);
  if (!formatter.ok()) return formatter.error();
  if (base::Status written = (*formatter)->Format(out, *diagnostics); !written.ok()) return written.error();

  return ExitCodeFor(*diagnostics, options.WarningsAsErrors);
}

}  // namespace lint
