#pragma once
// One update check: ask the endpoint for the latest release at most once a day
// (once an hour after a failure), remember the answer in the cache file and
// print a notice when the release is newer than the running build. Nothing here
// fails: every problem only means no notice.

#include <chrono>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>

#include "base/error.h"
#include "base/writer.h"
#include "update/cache.h"
#include "update/http.h"

namespace update {

using Clock = std::function<TimePoint()>;

// The most of the endpoint's answer that is read; a longer answer fails to decode.
inline constexpr size_t kMaxAnswerBytes = 4096;
inline constexpr std::chrono::milliseconds kRequestTimeout{2000};
inline constexpr std::chrono::hours kCheckInterval{24};
inline constexpr std::chrono::hours kRetryInterval{1};

// The update endpoint on the documentation site.
std::string DefaultEndpoint();

struct Options {
  std::string CurrentVersion{};
  std::string Endpoint{};
  std::string CacheDir{};
  base::Writer* Out = nullptr;  // where the notice goes; none: no notice
  bool UseColor = false;
  HttpClient* Client = nullptr;  // none: an HTTPS client with a 2-second time-out
  Clock Now{};                   // none: the system clock
};

TimePoint NowOrDefault(const Clock& clock);

// The latest release the endpoint names. Errors: the transport's, "unexpected
// status %d", an answer that does not decode, "missing version field in payload",
// and "invalid version in payload" for a version that is no sane version text.
base::Result<std::string> FetchLatestVersion(std::stop_token stop, HttpClient* client, const std::string& endpoint);

// The entry to use now: the cached one while it is fresh, else a new one after
// asking the endpoint, written to the cache.
CacheEntry RefreshIfStale(std::stop_token stop, const std::optional<CacheEntry>& entry, const Cache& cache,
                          TimePoint now, const Options& options);

// The whole check: read the cache, refresh it when stale, print the notice.
void Run(std::stop_token stop, const Options& options);

}  // namespace update
