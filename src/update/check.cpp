/*
 * Decides whether the cached answer is still fresh, asks the endpoint when it is not, and prints a
 * notice when the answer names a newer release. Run reads the cache and passes it to
 * RefreshIfStale. That function may call FetchLatestVersion, and it writes its result back to the
 * cache. Run then compares the versions and writes the notice. After the first notice it writes
 * the cache again with FirstRunShown set, so the opt-out hint appears only once.
 */
#include "update/check.h"

#include <nlohmann/json.hpp>

#include "base/settings.h"
#include "msg/format.h"
#include "update/json_key.h"
#include "update/notification.h"
#include "update/version.h"

namespace update {

namespace {

// The "version" of the endpoint's answer, its key matched without regard to
// letter case; an absent or null version is empty.
base::Result<std::string> DecodeAnswer(std::string_view body) {
  nlohmann::ordered_json answer = nlohmann::ordered_json::parse(body.begin(), body.end(), nullptr, false);
  if (answer.is_discarded()) return msg::Errorf("invalid JSON in payload");
  if (!answer.is_object()) return msg::Errorf("payload is no JSON object");
  std::string version;
  // When the object repeats the key in different letter cases, the last non-null one wins.
  for (const auto& [key, value] : answer.items()) {
    if (!KeyMatches(key, "version") || value.is_null()) continue;
    if (!value.is_string()) return msg::Errorf("version in payload is no text");
    version = value.get<std::string>();
  }
  return version;
}

// A fresh entry lies in the future, but never further than one full interval:
// a time beyond that comes from a clock that was wrong and would stop the check.
bool IsFresh(const CacheEntry& entry, TimePoint now) {
  // With now at 10:00, a NextCheckAt of 09:00 tomorrow (23 hours ahead) is fresh. One three days
  // ahead counts as stale and is fetched again.
  return now < entry.NextCheckAt && entry.NextCheckAt - now <= kCheckInterval;
}

}  // namespace

std::string DefaultEndpoint() { return msg::Sprintf("%s/version.json", base::kDocumentationSite); }

TimePoint NowOrDefault(const Clock& clock) { return clock ? clock() : std::chrono::system_clock::now(); }

base::Result<std::string> FetchLatestVersion(std::stop_token stop, HttpClient* client, const std::string& endpoint) {
  // A client made here lives in ownClient until the function returns.
  std::unique_ptr<HttpClient> ownClient;
  if (client == nullptr) {
    ownClient = NewHttpsClient(kRequestTimeout);
    client = ownClient.get();
  }
  base::Result<HttpResponse> response = client->Get(endpoint, kMaxAnswerBytes, std::move(stop));
  if (!response.ok()) return response.error();
  if (response->Status != 200) return msg::Errorf("unexpected status %d", response->Status);

  std::string_view body = response->Body;
  // The cut also applies to a client that returns more than it was asked for.
  base::Result<std::string> version = DecodeAnswer(body.substr(0, kMaxAnswerBytes));
  if (!version.ok()) return version;
  if (version->empty()) return msg::Errorf("missing version field in payload");
  return version;
}

CacheEntry RefreshIfStale(std::stop_token stop, const std::optional<CacheEntry>& entry, const Cache& cache,
                          TimePoint now, const Options& options) {
  if (entry && IsFresh(*entry, now)) return *entry;

  base::Result<std::string> latest = FetchLatestVersion(std::move(stop), options.Client, options.Endpoint);
  CacheEntry next;
  // Copying the old fields first keeps the last known version and the hint flag when the fetch
  // fails.
  if (entry) {
    next.LatestVersion = entry->LatestVersion;
    next.FirstRunShown = entry->FirstRunShown;
  }
  if (latest.ok()) {
    next.NextCheckAt = now + kCheckInterval;
    next.LatestVersion = *latest;
  } else {
    // A failure retries after an hour instead of a day, and the old LatestVersion can still
    // produce a notice.
    next.NextCheckAt = now + kRetryInterval;
  }
  (void)cache.Write(next);  // an unwritable cache only means asking again next time
  return next;
}

void Run(std::stop_token stop, const Options& options) {
  TimePoint now = NowOrDefault(options.Now);
  Cache cache = NewCache(options.CacheDir);
  base::Result<std::optional<CacheEntry>> cached = cache.Read();
  // A cache that cannot be read is handled like an empty one.
  std::optional<CacheEntry> entry = cached.ok() ? *cached : std::nullopt;

  CacheEntry current = RefreshIfStale(std::move(stop), entry, cache, now, options);
  // With no known release there is nothing to compare.
  if (current.LatestVersion.empty()) return;
  base::Result<bool> newer = IsNewer(options.CurrentVersion, current.LatestVersion);
  if (!newer.ok() || !*newer || options.Out == nullptr) return;

  std::string notice =
      RenderNotification(options.CurrentVersion, current.LatestVersion, !current.FirstRunShown, options.UseColor);
  (void)options.Out->Write(notice + "\n");
  // The flag is written only after the notice with the hint has been printed.
  if (!current.FirstRunShown) {
    current.FirstRunShown = true;
    (void)cache.Write(current);
  }
}

}  // namespace update
