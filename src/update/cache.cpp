/*
 * Stores the update check's state as a small JSON object in one file and reads it back.
 * EncodeCacheEntry and DecodeCacheEntry turn a CacheEntry into text and back, and ParseTime reads
 * the RFC 3339 time stored in it. Cache::Read and Cache::Write move that text through the file
 * system the Cache was given. Read treats a missing, oversized or undecodable file as "no entry",
 * so a broken cache only leads to a fresh check.
 */
#include "update/cache.h"

#include <algorithm>
#include <cerrno>

#include <nlohmann/json.hpp>

#include "fs/file_system.h"
#include "logging/logger.h"
#include "msg/format.h"
#include "update/json_key.h"

namespace update {

namespace {

using Json = nlohmann::ordered_json;

// Reads `count` decimal digits at `at`; -1 when they are not all digits.
int64_t DigitsAt(std::string_view text, size_t at, size_t count) {
  // Checking the end first keeps every index below in range; a text that is too short yields -1,
  // the same as a non-digit.
  if (at + count > text.size()) return -1;
  int64_t value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// An RFC 3339 time, "2006-01-02T15:04:05.999999999+07:00" or with "Z", up to nine
// fractional digits. Times outside what the clock can hold are clamped to its ends.
std::optional<TimePoint> ParseTime(std::string_view text) {
  using namespace std::chrono;
  int64_t y = DigitsAt(text, 0, 4), mo = DigitsAt(text, 5, 2), d = DigitsAt(text, 8, 2);
  int64_t h = DigitsAt(text, 11, 2), mi = DigitsAt(text, 14, 2), s = DigitsAt(text, 17, 2);
  // DigitsAt already returns -1 past the end, so only the size test guarantees that text[19] below
  // exists; 20 is the length of "2006-01-02T15:04:05Z".
  if (text.size() < 20 || y < 0 || mo < 0 || d < 0 || h < 0 || mi < 0 || s < 0) return std::nullopt;
  if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':') return std::nullopt;
  year_month_day date{year(static_cast<int>(y)), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
  // year_month_day::ok rejects impossible dates such as February 30, which a digit check alone
  // would let through.
  if (!date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;

  size_t at = 19;
  int64_t nanos = 0;
  if (text[at] == '.') {
    size_t digits = 0;
    for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits) {
      if (digits == 9) return std::nullopt;
      nanos = nanos * 10 + (text[at] - '0');
    }
    if (digits == 0) return std::nullopt;
    // Pads the fraction to nanoseconds: ".5" reads as 5 and is scaled to 500000000. A tenth digit
    // fails instead of being rounded.
    for (; digits < 9; ++digits) nanos *= 10;
  }

  int64_t offset = 0;
  std::string_view zone = text.substr(std::min(at, text.size()));
  // Anything but "Z" must be exactly "+hh:mm" or "-hh:mm"; "+07:00" gives an offset of 25200
  // seconds.
  if (zone != "Z") {
    int64_t oh = DigitsAt(zone, 1, 2), om = DigitsAt(zone, 4, 2);
    if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || zone[3] != ':' || oh < 0 || om < 0 || oh > 23 ||
        om > 59) {
      return std::nullopt;
    }
    offset = (zone[0] == '-' ? -1 : 1) * (oh * 3600 + om * 60);
  }

  // Subtracting the offset gives UTC: 15:04:05+07:00 becomes 08:04:05 on the same day.
  int64_t seconds = sys_days(date).time_since_epoch().count() * 86400 + h * 3600 + mi * 60 + s - offset;
  // The one-second margins leave room for the fraction added below, which is under a second, so
  // the sum never leaves the clock's range.
  const int64_t earliest = duration_cast<std::chrono::seconds>(TimePoint::min().time_since_epoch()).count() + 1;
  const int64_t latest = duration_cast<std::chrono::seconds>(TimePoint::max().time_since_epoch()).count() - 1;
  if (seconds < earliest) return TimePoint::min();
  if (seconds > latest) return TimePoint::max();
  return TimePoint(duration_cast<TimePoint::duration>(std::chrono::seconds(seconds) + nanoseconds(nanos)));
}

}  // namespace

std::string EncodeCacheEntry(const CacheEntry& entry) {
  // The earliest time only stands for "never checked"; the epoch means the same
  // and keeps the formatter within the clock's range.
  Json object = {{"next_check_at", logging::FormatTime(std::max(entry.NextCheckAt, TimePoint{}))}};
  // Empty and false fields are left out, and the decoder's defaults restore them when it reads the
  // file.
  if (!entry.LatestVersion.empty()) object["latest_version"] = entry.LatestVersion;
  if (entry.FirstRunShown) object["first_run_shown"] = true;
  // The replace handler writes invalid UTF-8 in the version as U+FFFD instead of throwing.
  return object.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<CacheEntry> DecodeCacheEntry(std::string_view text) {
  // With exceptions off, malformed text yields a discarded value, which is checked next.
  Json object = Json::parse(text.begin(), text.end(), nullptr, false);
  if (object.is_discarded() || !object.is_object()) return std::nullopt;

  CacheEntry entry;
  // Items come in document order, so when two keys differ only in letter case the later one wins.
  // A known field of the wrong type rejects the whole entry.
  for (const auto& [key, value] : object.items()) {
    if (value.is_null()) continue;  // a null leaves the field as it is
    if (KeyMatches(key, "next_check_at")) {
      if (!value.is_string()) return std::nullopt;
      std::optional<TimePoint> time = ParseTime(value.get_ref<const std::string&>());
      if (!time) return std::nullopt;
      entry.NextCheckAt = *time;
    } else if (KeyMatches(key, "latest_version")) {
      if (!value.is_string()) return std::nullopt;
      entry.LatestVersion = value.get<std::string>();
    } else if (KeyMatches(key, "first_run_shown")) {
      if (!value.is_boolean()) return std::nullopt;
      entry.FirstRunShown = value.get<bool>();
    }
  }
  return entry;
}

std::string Cache::Path() const {
  // Avoids a doubled slash when Dir already ends in one.
  if (!Dir.empty() && Dir.back() == '/') return Dir + std::string(kCacheFileName);
  return Dir + "/" + std::string(kCacheFileName);
}

base::Result<std::optional<CacheEntry>> Cache::Read() const {
  if (Dir.empty()) return msg::Errorf("no cache folder");
  base::Result<fs::LocalFile> file = files_->Read(Path(), "", kMaxCacheFileBytes);
  if (!file.ok()) {
    // Only a missing file counts as "no entry"; every other read error is passed to the caller.
    if (fs::ErrorNumber(file.error()) == ENOENT) return std::optional<CacheEntry>();
    return file.error();
  }
  // Any state other than kRead, such as a file over kMaxCacheFileBytes, is treated as no entry.
  if (file->State != fs::LocalFile::State::kRead) return std::optional<CacheEntry>();
  // A decode failure becomes a successful result that holds nullopt, not an error.
  return DecodeCacheEntry(file->Bytes);
}

base::Status Cache::Write(const CacheEntry& entry) const {
  if (Dir.empty()) return msg::Errorf("no cache folder");
  // The folder must exist before the replacement file can be created inside it.
  if (base::Status made = files_->MakeFolders(Dir); !made.ok()) return made;
  return fs::ReplaceFile(*files_, Dir, kCacheFileName, EncodeCacheEntry(entry), 0600);
}

}  // namespace update
