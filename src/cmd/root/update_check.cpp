/*
 * Prepares and starts one update check. RunUpdateCheck tests both streams for a terminal and lets
 * ShouldSkipUpdateCheck veto the check. It then finds the cache folder with UserCacheDir and hands
 * update::Run an Options built from the Host, with the notice going to standard error. Every early
 * exit is silent.
 */
#include "cmd/root/update_check.h"

#include "buildinfo/buildinfo.h"
#include "msg/format.h"

namespace root {

namespace {

// Only a leading slash counts, so an unset or empty variable is never absolute.
bool IsAbsolute(const std::optional<std::string>& path) { return path && !path->empty() && (*path)[0] == '/'; }

std::string JoinPath(const std::string& folder, std::string_view name) {
  // Avoids a doubled slash: "/c/" and "/c" both give "/c/dorv".
  if (!folder.empty() && folder.back() == '/') return folder + std::string(name);
  return folder + "/" + std::string(name);
}

}  // namespace

bool ShouldSkipUpdateCheck(std::string_view version, bool stdoutIsTerminal, bool stderrIsTerminal,
                           const base::EnvLookup& lookupEnv) {
  if (version == buildinfo::kVersionUnavailable) return true;
  if (lookupEnv("DORV_DISABLE_UPDATE_CHECK") == "true") return true;
  if (std::optional<std::string> ci = lookupEnv("CI"); ci && !ci->empty()) return true;
  return !stdoutIsTerminal || !stderrIsTerminal;
}

base::Result<std::string> UserCacheDir(const base::EnvLookup& lookupEnv) {
  // A relative folder would put the cache wherever the command happens to run.
  if (std::optional<std::string> xdg = lookupEnv("XDG_CACHE_HOME"); IsAbsolute(xdg)) return JoinPath(*xdg, "dorv");
  if (std::optional<std::string> home = lookupEnv("HOME"); IsAbsolute(home)) {
    return JoinPath(JoinPath(*home, ".cache"), "dorv");
  }
  return msg::Errorf("neither $XDG_CACHE_HOME nor $HOME is an absolute path");
}

void RunUpdateCheck(const Host& host, std::stop_token stop) {
  // Without both writers there is nothing to test or to print to, so it returns before the
  // environment is read.
  if (host.Out == nullptr || host.Err == nullptr) return;
  bool stdoutIsTerminal = host.IsTerminal(*host.Out);
  bool stderrIsTerminal = host.IsTerminal(*host.Err);
  if (ShouldSkipUpdateCheck(host.Version, stdoutIsTerminal, stderrIsTerminal, host.LookupEnv)) return;
  base::Result<std::string> cacheDir = UserCacheDir(host.LookupEnv);
  if (!cacheDir.ok()) return;

  // Both streams tested as terminals by now, since ShouldSkipUpdateCheck returns true otherwise,
  // so UseColor is true here.
  update::Options options{.CurrentVersion = std::string(host.Version),
                          .Endpoint = update::DefaultEndpoint(),
                          .CacheDir = *cacheDir,
                          .Out = host.Err,
                          .UseColor = stderrIsTerminal,
                          .Client = host.Client,
                          .Now = host.Now};
  update::Run(std::move(stop), options);
}

}  // namespace root
