#include "cmd/docgen/command.h"
#include "msg/format.h"

namespace docgen {

base::Status Run(cli::Context&, cli::Command&, const cli::Args&) {
  return msg::Errorf("the documentation command is not available yet");
}

}  // namespace docgen
