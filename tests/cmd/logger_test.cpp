/*
 * Tests the logging pieces. FormatTime renders a time point as RFC 3339 text at a given offset.
 * FormatRecord builds one JSON line with its keys in a fixed order. Logger filters by level and
 * writes through its writer using an injected clock, and Fatal logs and then exits. The time cases
 * use At to build exact instants.
 */
#include "logging/logger.h"

#include <gtest/gtest.h>

#include "case_name.h"

namespace logging {
namespace {

using std::chrono::nanoseconds;
using std::chrono::seconds;
using std::chrono::system_clock;

// The nanosecond cases depend on system_clock's duration keeping nanoseconds through this
// duration_cast.
system_clock::time_point At(int64_t unixSeconds, int64_t nanos) {
  return system_clock::time_point(
      std::chrono::duration_cast<system_clock::duration>(seconds(unixSeconds) + nanoseconds(nanos)));
}

struct TimeCase {
  const char* Name;
  int64_t UnixSeconds;
  int64_t Nanos;
  // Seconds east of UTC; negative values are west.
  int OffsetSeconds;
  const char* Text;
};
void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.Name; }

class FormatTimeTest : public testing::TestWithParam<TimeCase> {};

// 120000000 ns prints as ".12" and 500000000 as ".5"; an offset of 5 * 3600 + 1800 = 19800 s adds
// 5:30, carrying 22:13:20 past midnight to 03:43:20 of the next day with "+05:30".
TEST_P(FormatTimeTest, RFC3339WithTrimmedFractionAndOffset) {
  const TimeCase& c = GetParam();
  EXPECT_EQ(FormatTime(At(c.UnixSeconds, c.Nanos), c.OffsetSeconds), c.Text);
}

// 1700000000 is 2023-11-14T22:13:20Z.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatTimeTest,
    testing::Values(TimeCase{"whole_second", 1700000000, 0, 0, "2023-11-14T22:13:20Z"},
                    TimeCase{"nanoseconds", 1700000000, 123456789, 0, "2023-11-14T22:13:20.123456789Z"},
                    TimeCase{"trailing_zeros_trimmed", 1700000000, 120000000, 0, "2023-11-14T22:13:20.12Z"},
                    TimeCase{"one_nanosecond", 1700000000, 1, 0, "2023-11-14T22:13:20.000000001Z"},
                    TimeCase{"one_hour_east", 1700000000, 500000000, 3600, "2023-11-14T23:13:20.5+01:00"},
                    TimeCase{"half_hour_offset", 1700000000, 0, 5 * 3600 + 1800, "2023-11-15T03:43:20+05:30"},
                    TimeCase{"eight_hours_west", 1700000000, 0, -8 * 3600, "2023-11-14T14:13:20-08:00"}),
    case_name::FromNameMember());

TEST(FormatTime, LocalOffsetComesFromTheZone) {
  // Whatever the zone, the text ends in Z or a +hh:mm / -hh:mm offset.
  std::string text = FormatTime(system_clock::now());
  // Twenty characters is the length of the shortest form, seconds followed by Z; a ':' third from
  // the end matches an hh:mm offset.
  ASSERT_GE(text.size(), 20u);
  EXPECT_TRUE(text.back() == 'Z' || text[text.size() - 3] == ':') << text;
}

// Fields follow time, level and msg in the order given, and quotes, newlines and tabs in the value
// come out JSON-escaped.
TEST(FormatRecord, FatalLineKeysInOrderWithJSONEscaping) {
  EXPECT_EQ(FormatRecord("2023-11-14T22:13:20Z", Level::kError, "failed to execute command",
                         {{"error", "unknown command \"lnt\" for \"dorv\"\n\nDid you mean this?\n\tlint\n"}}),
            "{\"time\":\"2023-11-14T22:13:20Z\",\"level\":\"ERROR\",\"msg\":\"failed to execute command\","
            "\"error\":\"unknown command \\\"lnt\\\" for \\\"dorv\\\"\\n\\nDid you mean this?\\n\\tlint\\n\"}\n");
}

TEST(FormatRecord, ControlCharactersAndInvalidUTF8NeverBreakTheLine) {
  std::string line = FormatRecord("t", Level::kError, "m", {{"error", std::string("a\x01") + "\xff" + "é<&>"}});
  EXPECT_EQ(line,
            "{\"time\":\"t\",\"level\":\"ERROR\",\"msg\":\"m\",\"error\":\"a\\u0001\xEF\xBF\xBD"
            "é<&>\"}\n");
}

// Log returns ok even when the record is dropped for being below the minimum; the written line
// starts with the time taken from the injected clock.
TEST(Logger, WritesThroughItsWriterAndDropsRecordsBelowTheMinimum) {
  base::StringWriter out;
  Logger logger(out, [] { return At(1700000000, 0); });
  ASSERT_TRUE(logger.Log(Level::kDebug, "hidden").ok());
  EXPECT_EQ(out.Text(), "");
  ASSERT_TRUE(logger.Error("failed to execute command", {{"error", "boom"}}).ok());
  EXPECT_NE(out.Text().find("\",\"level\":\"ERROR\",\"msg\":\"failed to execute command\",\"error\":\"boom\"}\n"),
            std::string::npos);
  EXPECT_EQ(out.Text().rfind("{\"time\":\"2023-11-1", 0), 0u);
}

TEST(Fatal, LogsThenExitsWithStatusOne) {
  // The empty pattern means the death test checks only the exit status of 1.
  EXPECT_EXIT(Fatal("failed to execute command", {{"error", "boom"}}), testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace logging
