#pragma once
// What every run operation receives besides its command and arguments. Empty for
// now: a command runs once per process with nothing to cancel.

namespace cli {

struct Context {};

}  // namespace cli
