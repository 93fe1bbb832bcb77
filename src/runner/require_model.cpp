/*
 * Turns a successful pipeline run that produced no model into an error naming the folder; a failed
 * run passes through unchanged.
 */
#include "msg/format.h"
#include "runner/runner.h"

namespace runner {

base::Result<Outcome> RunRequiringModel(const Context& context, const std::string& dir) {
  base::Result<Outcome> outcome = RunWithModel(context, dir);
  if (outcome.ok() && !outcome->Model()) {
    return msg::Errorf("the resolver could not produce a model for %q; run `dorv lint` for diagnostics", dir);
  }
  return outcome;
}

}  // namespace runner
