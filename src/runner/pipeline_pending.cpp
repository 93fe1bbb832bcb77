// Stands in for the pipeline until the loader and the parser are built, so every
// command that calls it links and fails with a plain error. Delete this file once
// pipeline.cpp is built.
#include "msg/format.h"
#include "runner/runner.h"

namespace runner {

base::Result<Outcome> RunWithModel(const Context&, const std::string&) {
  return msg::Errorf("the lint pipeline is not available yet");
}

base::Result<std::vector<diag::Diagnostic>> Run(const Context&, const std::string&) {
  return msg::Errorf("the lint pipeline is not available yet");
}

}  // namespace runner
