/*
 * Finds the working folder and returns its error on failure; otherwise it writes the schemas there
 * and maps the outcome to an exit status.
 */
#include "cmd/addschema/command.h"
#include "schema/commands.h"

namespace addschema {

base::Result<int> Run(cli::Context&, cli::Command&, const cli::Args&) {
  auto workdir = schema::WorkingFolder();
  if (!workdir.ok()) return workdir.error();
  return cli::ExitStatusOf(schema::AddSchema(*workdir));
}

}  // namespace addschema
