#pragma once
// The update check's memory between runs: one small JSON file in the user's
// cache folder that says when the endpoint may be asked again and what it said.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "base/error.h"
#include "fs/file_system.h"

namespace update {

using TimePoint = std::chrono::system_clock::time_point;

inline constexpr std::string_view kCacheFileName = "version-check.json";

// A cache file larger than this is no cache file of ours and reads as garbage.
inline constexpr size_t kMaxCacheFileBytes = size_t{64} * 1024;

struct CacheEntry {
  // When the endpoint may be asked again; a missing value is the earliest time.
  TimePoint NextCheckAt = TimePoint::min();
  // The latest release the endpoint named; empty when none is known.
  std::string LatestVersion{};
  // The opt-out hint has been shown once.
  bool FirstRunShown = false;
  friend bool operator==(const CacheEntry&, const CacheEntry&) = default;
};

// The compact JSON of an entry: "next_check_at" (RFC 3339 in the local zone),
// then "latest_version" and "first_run_shown", each left out when empty or false.
std::string EncodeCacheEntry(const CacheEntry& entry);

// Reads an entry back, matching keys without regard to letter case and ignoring
// other keys; nullopt when the text is no such entry. A latest version that is no
// sane version text is dropped, so it is neither printed nor written back.
std::optional<CacheEntry> DecodeCacheEntry(std::string_view text);

// The cache file on `files`, the real disk but in tests.
class Cache {
 public:
  explicit Cache(std::string dir, fs::FileSystem& files = fs::Disk()) : Dir(std::move(dir)), files_(&files) {}

  std::string Dir;

  // Dir joined with "version-check.json".
  std::string Path() const;

  // A missing file is no entry and no error; content that does not decode, or
  // more than kMaxCacheFileBytes of it, is no entry and no error; any other read
  // failure (a FIFO or a folder in the file's place too) is an error.
  base::Result<std::optional<CacheEntry>> Read() const;

  // Creates Dir (mode 0755) as needed, writes the entry to a new temporary file
  // "version-check.json.tmp.<random>" of mode 0600 beside it and renames that over
  // the old file, so a reader sees the old entry or the new one, never a mix. On
  // any failure the temporary file is removed and the old file stays.
  base::Status Write(const CacheEntry& entry) const;

 private:
  fs::FileSystem* files_;
};

inline Cache NewCache(std::string dir, fs::FileSystem& files = fs::Disk()) { return Cache(std::move(dir), files); }

}  // namespace update
