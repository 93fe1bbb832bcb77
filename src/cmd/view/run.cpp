#include "cmd/view/command.h"
#include "msg/format.h"

namespace view {

base::Status Run(cli::Context&, cli::Command&, const cli::Args&) {
  return msg::Errorf("the view command is not available yet");
}

}  // namespace view
