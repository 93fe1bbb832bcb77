#pragma once
// The update check as the root runs it after a successful command: decide
// whether a check may run at all, find the cache folder, then run one check.

#include <functional>
#include <stop_token>
#include <string>
#include <string_view>

#include "base/env.h"
#include "base/error.h"
#include "base/writer.h"
#include "update/check.h"

namespace root {

using TerminalTest = std::function<bool(const base::Writer&)>;

// The parts of the world the check looks at; tests stand in for each of them.
struct Host {
  std::string_view Version{};   // the running build's version
  base::Writer* Out = nullptr;  // standard output, only tested for a terminal
  base::Writer* Err = nullptr;  // standard error, which receives the notice
  base::EnvLookup LookupEnv = base::LookupEnv;
  TerminalTest IsTerminal = base::WriterIsTerminal;
  update::HttpClient* Client = nullptr;  // none: the real HTTPS client
  update::Clock Now{};                   // none: the system clock
};

// True for a build without a version, DORV_DISABLE_UPDATE_CHECK=true (exactly),
// a non-empty CI, or a standard stream that is no terminal.
bool ShouldSkipUpdateCheck(std::string_view version, bool stdoutIsTerminal, bool stderrIsTerminal,
                           const base::EnvLookup& lookupEnv);

// "<user cache folder>/dorv": $XDG_CACHE_HOME when it is an absolute path, else
// $HOME/.cache when HOME is one; an error when neither is.
base::Result<std::string> UserCacheDir(const base::EnvLookup& lookupEnv);

// The after-run hook's body; never fails and prints nothing but the notice.
void RunUpdateCheck(const Host& host, std::stop_token stop = {});

}  // namespace root
