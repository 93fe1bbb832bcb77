#include "cmd/glossary/command.h"
#include "msg/format.h"

namespace glossary {

base::Status Run(cli::Context&, cli::Command&, const cli::Args&) {
  return msg::Errorf("the glossary command is not available yet");
}

}  // namespace glossary
