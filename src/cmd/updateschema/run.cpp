#include "cmd/updateschema/command.h"
#include "msg/format.h"

namespace updateschema {

base::Status Run(cli::Context&, cli::Command&, const cli::Args&) {
  return msg::Errorf("the update-schema command is not available yet");
}

}  // namespace updateschema
