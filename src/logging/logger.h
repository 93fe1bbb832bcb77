#pragma once
// The process's structured logger: one JSON object per line with "time",
// "level", "msg" and the record's key/value pairs, in that order. Used for the
// one line a failed command leaves on standard output.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/writer.h"

namespace logging {

enum class Level { kDebug = -4, kInfo = 0, kWarn = 4, kError = 8 };

std::string_view LevelText(Level level);

struct Attr {
  std::string Key;
  std::string Value;
};

using Clock = std::function<std::chrono::system_clock::time_point()>;

// An instant as RFC 3339 text in the local zone: up to nine fractional-second
// digits with trailing zeros dropped (none for a whole second), and the zone
// offset ("Z" for UTC, else "+hh:mm" / "-hh:mm").
std::string FormatTime(std::chrono::system_clock::time_point time);
// The same for an explicit offset east of UTC in seconds; FormatTime uses the local one.
std::string FormatTime(std::chrono::system_clock::time_point time, int offsetSeconds);

// One log line, ending in a line feed. Strings use JSON escaping; invalid UTF-8
// becomes U+FFFD.
std::string FormatRecord(std::string_view time, Level level, std::string_view message, const std::vector<Attr>& attrs);

class Logger {
 public:
  // Records below `minimum` are dropped.
  Logger(base::Writer& out, Clock clock, Level minimum = Level::kInfo)
      : out_(out), clock_(std::move(clock)), minimum_(minimum) {}

  base::Status Log(Level level, std::string_view message, const std::vector<Attr>& attrs = {});
  base::Status Error(std::string_view message, const std::vector<Attr>& attrs = {}) {
    return Log(Level::kError, message, attrs);
  }

 private:
  base::Writer& out_;
  Clock clock_;
  Level minimum_;
};

// The process's logger: JSON lines on standard output, the system clock, level info and up.
Logger& Default();

// Logs `message` with `attrs` at level error through Default(), then ends the
// process with status 1.
[[noreturn]] void Fatal(std::string_view message, const std::vector<Attr>& attrs = {});

}  // namespace logging
