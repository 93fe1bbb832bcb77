#include "cmd/addschema/command.h"
#include "msg/format.h"

namespace addschema {

base::Status Run(cli::Context&, cli::Command&, const cli::Args&) {
  return msg::Errorf("the add-schema command is not available yet");
}

}  // namespace addschema
