#include "cmd/updateschema/command.h"
#include "schema/commands.h"

namespace updateschema {

base::Status Run(cli::Context&, cli::Command& command, const cli::Args&) {
  auto workdir = schema::WorkingFolder();
  if (!workdir.ok()) return workdir.error();
  return schema::UpdateSchema(*workdir, command.Out());
}

}  // namespace updateschema
