/*
 * Returns the working folder's error on failure; otherwise it updates the schemas there, reporting
 * to the command's output, and maps the result to an exit status.
 */
#include "cmd/updateschema/command.h"
#include "schema/commands.h"

namespace updateschema {

base::Result<int> Run(cli::Context&, cli::Command& command, const cli::Args&) {
  auto workdir = schema::WorkingFolder();
  if (!workdir.ok()) return workdir.error();
  return cli::ExitStatusOf(schema::UpdateSchema(*workdir, command.Out()));
}

}  // namespace updateschema
