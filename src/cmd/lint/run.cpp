#include "cmd/lint/command.h"
#include "msg/format.h"

namespace lint {

base::Status Run(cli::Context&, cli::Command&, const cli::Args&) {
  return msg::Errorf("the lint command is not available yet");
}

}  // namespace lint
