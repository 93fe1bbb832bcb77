/*
 * Builds and writes JSON log lines. FormatTime renders an instant as RFC 3339 text, and
 * FormatRecord assembles the object with time, level and msg, followed by each attribute in the
 * given order. Logger::Log drops records below its minimum level and writes each remaining record
 * through its writer. Default holds one process-wide logger created on first use, and Fatal logs
 * through it and then exits.
 */
#include "logging/logger.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <nlohmann/json.hpp>

namespace logging {

std::string_view LevelText(Level level) {
  switch (level) {
    case Level::kDebug: return "DEBUG";
    case Level::kInfo: return "INFO";
    case Level::kWarn: return "WARN";
    case Level::kError: return "ERROR";
  }
  // This is the fallback for a level value outside the four named ones.
  return "INFO";
}

std::string FormatTime(std::chrono::system_clock::time_point time, int offsetSeconds) {
  using namespace std::chrono;
  auto sinceEpoch = time.time_since_epoch();
  // floor rather than truncation keeps the nanosecond remainder in [0, 1e9) for instants before
  // the epoch.
  auto seconds = floor<std::chrono::seconds>(sinceEpoch);
  int64_t nanos = duration_cast<nanoseconds>(sinceEpoch - seconds).count();

  // Adding the offset and then breaking the time down as UTC yields the wall-clock fields of that
  // zone.
  std::time_t local = static_cast<std::time_t>(seconds.count()) + offsetSeconds;
  std::tm fields{};
  gmtime_r(&local, &fields);
  char text[80];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", fields.tm_year + 1900, fields.tm_mon + 1,
                fields.tm_mday, fields.tm_hour, fields.tm_min, fields.tm_sec);
  std::string out = text;

  if (nanos != 0) {
    char fraction[16];
    // Example: 500000000 ns prints as "500000000", which is trimmed to "5", giving ".5".
    std::snprintf(fraction, sizeof fraction, "%09lld", static_cast<long long>(nanos));
    std::string digits = fraction;
    while (digits.back() == '0') digits.pop_back();
    out += "." + digits;
  }

  if (offsetSeconds == 0) return out + "Z";
  // Example: -19800 seconds gives 330 minutes, which prints as "-05:30".
  int minutes = (offsetSeconds < 0 ? -offsetSeconds : offsetSeconds) / 60;
  std::snprintf(text, sizeof text, "%c%02d:%02d", offsetSeconds < 0 ? '-' : '+', minutes / 60, minutes % 60);
  return out + text;
}

std::string FormatTime(std::chrono::system_clock::time_point time) {
  std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm fields{};
  localtime_r(&seconds, &fields);
  // tm_gmtoff is the local offset in effect at that instant, so daylight-saving changes are
  // reflected.
  return FormatTime(time, static_cast<int>(fields.tm_gmtoff));
}

namespace {

std::string JSONString(std::string_view text) {
  // The replace handler turns invalid UTF-8 into U+FFFD instead of making dump throw.
  return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string FormatRecord(std::string_view time, Level level, std::string_view message, const std::vector<Attr>& attrs) {
  std::string line = "{\"time\":" + JSONString(time) + ",\"level\":" + JSONString(LevelText(level)) +
                     ",\"msg\":" + JSONString(message);
  for (const Attr& attr : attrs) {
    line += ',';
    line += JSONString(attr.Key);
    line += ':';
    line += JSONString(attr.Value);
  }
  return line + "}\n";
}

base::Status Logger::Log(Level level, std::string_view message, const std::vector<Attr>& attrs) {
  // Levels compare by their numeric values -4, 0, 4 and 8, so a kWarn minimum drops debug and info
  // records.
  if (static_cast<int>(level) < static_cast<int>(minimum_)) return base::Status::Ok();
  return out_.Write(FormatRecord(FormatTime(clock_()), level, message, attrs));
}

Logger& Default() {
  // A function-local static is built on the first call, and C++ makes that initialization happen
  // once even when threads race.
  static Logger logger(base::Stdout(), [] { return std::chrono::system_clock::now(); });
  return logger;
}

void Fatal(std::string_view message, const std::vector<Attr>& attrs) {
  (void)Default().Error(message, attrs);
  std::exit(1);
}

}  // namespace logging
