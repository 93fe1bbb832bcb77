/*
 * Tests the update check end to end: Run with an injected clock, a scripted HTTP client and a
 * scratch cache folder, then FetchLatestVersion and DefaultEndpoint on their own. Run reads the
 * cache and asks the endpoint only when the cached next-check time has passed or lies more than a
 * day ahead, then writes the new entry and prints a notice when the latest version is a newer
 * semantic version than the running one. A good answer moves the next check a day ahead, a failed
 * or bad one an hour. The tests assert on printed text, the client's recorded URLs and size limit,
 * and the raw cache file.
 */
#include "update/check.h"

#include <gtest/gtest.h>

#include "support.h"
#include "update/version.h"

namespace {

using namespace update_test;
using update::CacheEntry;

constexpr const char* kEndpoint = "https://dorv.dev/version.json";

// The first notice ends with the once-a-day hint line; Run adds the final newline, which
// RenderNotification itself leaves out.
const std::string kFirstNotice =
    "\x1b[1m\u26a1 A new version of dorv is available: 1.2.3 \u2192 1.3.0\x1b[0m\n"
    "  See https://dorv.dev/getting-started/updating-dorv/ for upgrade instructions.\n"
    "  \x1b[2mdorv checks for updates once a day. Set DORV_DISABLE_UPDATE_CHECK=true to disable.\x1b[0m\n";
// Every later notice has only the headline and the upgrade line.
const std::string kLaterNotice =
    "\x1b[1m\u26a1 A new version of dorv is available: 1.2.3 \u2192 1.3.0\x1b[0m\n"
    "  See https://dorv.dev/getting-started/updating-dorv/ for upgrade instructions.\n";

class RunTest : public testing::Test {
 protected:
  void SetUp() override { UseUtc(); }

  // One check at `now` against `client`, as the running build `current`.
  std::string RunAt(update::TimePoint now, FakeClient& client, std::string current = "v1.2.3") {
    base::StringWriter out;
    // Colour is on, so the expected texts include escape codes; Now always returns the fixed time,
    // so every computed next-check time is exact.
    update::Run({}, update::Options{.CurrentVersion = std::move(current),
                                    .Endpoint = kEndpoint,
                                    .CacheDir = dir_,
                                    .Out = &out,
                                    .UseColor = true,
                                    .Client = &client,
                                    .Now = [now] { return now; }});
    return out.Text();
  }

  // Reads the raw file, so tests see exactly which fields were written and which were left out.
  std::string CacheText() const { return ReadText(cache_.Path()); }
  void Cached(const CacheEntry& entry) { ASSERT_TRUE(cache_.Write(entry).ok()); }

  ScratchFolder scratch_;
  std::string dir_ = scratch_ / "dorv";
  update::Cache cache_ = update::NewCache(dir_);
};

TEST_F(RunTest, FirstCheckFetchesPrintsTheHintOnceAndCachesForADay) {
  FakeClient client = FakeClient::Answering(200, R"({"version":"v1.3.0"})");
  EXPECT_EQ(RunAt(kNoon, client), kFirstNotice);
  EXPECT_EQ(client.urls, std::vector<std::string>{kEndpoint});
  // Responses are read up to 4096 bytes.
  EXPECT_EQ(client.lastLimit, 4096u);
  // One day after kNoon, with the hint now recorded as shown.
  EXPECT_EQ(CacheText(),
            R"({"next_check_at":"2024-05-02T10:00:00Z","latest_version":"v1.3.0","first_run_shown":true})");
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{"version-check.json"});

  // Within the day: no request, and the notice without the hint.
  EXPECT_EQ(RunAt(kNoon + 23h, client), kLaterNotice);
  EXPECT_EQ(client.urls.size(), 1u);

  // A day later the endpoint is asked again.
  EXPECT_EQ(RunAt(kNoon + 24h, client), kLaterNotice);
  EXPECT_EQ(client.urls.size(), 2u);
  EXPECT_EQ(CacheText(),
            R"({"next_check_at":"2024-05-03T10:00:00Z","latest_version":"v1.3.0","first_run_shown":true})");
}

TEST_F(RunTest, AnUnreachableEndpointKeepsTheCachedVersionAndRetriesInAnHour) {
  Cached({.NextCheckAt = kNoon - 1h, .LatestVersion = "v1.3.0", .FirstRunShown = true});
  FakeClient client = FakeClient::Failing();
  // The request fails, yet the cached newer version still gives a notice.
  EXPECT_EQ(RunAt(kNoon, client), kLaterNotice);
  EXPECT_EQ(client.urls.size(), 1u);
  // The retry is one hour after now (11:00), not after the old next-check time.
  EXPECT_EQ(CacheText(),
            R"({"next_check_at":"2024-05-01T11:00:00Z","latest_version":"v1.3.0","first_run_shown":true})");
}

TEST_F(RunTest, BadAnswersOnlyMoveTheNextCheckAnHourAhead) {
  // A non-200 status, an empty body, a body over the 4096-byte limit that is cut into invalid
  // JSON, a non-JSON body and an empty version all count as failures.
  const std::pair<long, std::string> answers[] = {
      {404, R"({"version":"v9.0.0"})"},
      {500, ""},
      {200, R"({"version":"v9.0.0","padding":")" + std::string(5000, 'x') + "\"}"},
      {200, "<html>"},
      {200, R"({"version":""})"},
  };
  for (const auto& [status, body] : answers) {
    Cached({.NextCheckAt = kNoon - 1s, .LatestVersion = "v1.2.3", .FirstRunShown = false});
    FakeClient client = FakeClient::Answering(status, body);
    EXPECT_EQ(RunAt(kNoon, client), "") << status << " " << body.substr(0, 40);
    // The old version is kept and the next check moves to 11:00; first_run_shown stays false and
    // is left out.
    EXPECT_EQ(CacheText(), R"({"next_check_at":"2024-05-01T11:00:00Z","latest_version":"v1.2.3"})")
        << status << " " << body.substr(0, 40);
  }
}

TEST_F(RunTest, AnAnswerThatIsNoSemanticVersionIsCachedForADayAndNeverAnnounced) {
  // Each is no semantic version: a leading zero, four parts, a capital V, a numeric pre-release
  // with a leading zero, missing parts, and control text written as a JSON escape.
  const std::string versions[] = {"latest",      "v0999.0.0", "v999.0.0.0",      "V999.0.0",
                                  "v999.0.0-01", "v999-rc.1", "v9.0.0\\u001b[2J"};
  for (const std::string& version : versions) {
    Cached({.NextCheckAt = kNoon - 1s, .LatestVersion = "v1.2.3", .FirstRunShown = false});
    FakeClient client = FakeClient::Answering(200, R"({"version":")" + version + R"("})");
    EXPECT_EQ(RunAt(kNoon, client), "") << version;
    // A well-formed answer counts as a successful fetch, so it is stored verbatim for a day even
    // though it is never announced.
    EXPECT_EQ(CacheText(), R"({"next_check_at":"2024-05-02T10:00:00Z","latest_version":")" + version + R"("})")
        << version;
  }
}

TEST_F(RunTest, AStaleNewerVersionReplacedByAnAnswerThatIsNoSemanticVersionIsNoLongerAnnounced) {
  Cached({.NextCheckAt = kNoon - 1s, .LatestVersion = "v1.3.0", .FirstRunShown = true});
  FakeClient client = FakeClient::Answering(200, R"({"version":"latest"})");
  EXPECT_EQ(RunAt(kNoon, client), "");
  // The new answer replaces v1.3.0, so nothing newer remains to announce; first_run_shown stays
  // true.
  EXPECT_EQ(CacheText(),
            R"({"next_check_at":"2024-05-02T10:00:00Z","latest_version":"latest","first_run_shown":true})");
  // Within the day the cached answer stands, and still gives no notice.
  EXPECT_EQ(RunAt(kNoon + 1h, client), "");
  EXPECT_EQ(client.urls.size(), 1u);
}

TEST_F(RunTest, ASameVersionWithoutTheLeadingVIsNotNewer) {
  // The comparison ignores the leading v, so 1.2.3 equals v1.2.3 and is not newer.
  FakeClient client = FakeClient::Answering(200, R"({"version":"1.2.3"})");
  EXPECT_EQ(RunAt(kNoon, client), "");
  EXPECT_EQ(CacheText(), R"({"next_check_at":"2024-05-02T10:00:00Z","latest_version":"1.2.3"})");
}

TEST_F(RunTest, APreReleaseOfAHigherVersionIsNewer) {
  // The key matches without regard to case, and a pre-release of 1.3.0 still ranks above 1.2.3.
  FakeClient client = FakeClient::Answering(200, R"({"Version":"v1.3.0-rc.1"})");
  std::string notice = RunAt(kNoon, client);
  EXPECT_EQ(notice.substr(0, notice.find('\n')),
            "\x1b[1m\u26a1 A new version of dorv is available: 1.2.3 \u2192 1.3.0-rc.1\x1b[0m");
}

TEST_F(RunTest, AnOlderLatestVersionOrAnInvalidCurrentOnePrintsNothing) {
  FakeClient older = FakeClient::Answering(200, R"({"version":"v1.0.0"})");
  EXPECT_EQ(RunAt(kNoon, older), "");
  // Removes the cache so the second run fetches again instead of reusing the first answer.
  std::filesystem::remove(cache_.Path());
  FakeClient newer = FakeClient::Answering(200, R"({"version":"v1.3.0"})");
  // A running version that is no semantic version gives no notice, yet the fetched answer is still
  // cached.
  EXPECT_EQ(RunAt(kNoon, newer, "dev-build"), "");
  EXPECT_EQ(CacheText(), R"({"next_check_at":"2024-05-02T10:00:00Z","latest_version":"v1.3.0"})");
}

TEST_F(RunTest, ACorruptCacheFileIsOverwrittenByTheNextFetch) {
  WriteText(cache_.Path(), "{\"next_check_at\": \"soon\", ");
  FakeClient client = FakeClient::Answering(200, R"({"version":"v1.3.0"})");
  EXPECT_EQ(RunAt(kNoon, client), kFirstNotice);
  EXPECT_EQ(client.urls.size(), 1u);
  EXPECT_EQ(CacheText(),
            R"({"next_check_at":"2024-05-02T10:00:00Z","latest_version":"v1.3.0","first_run_shown":true})");
}

TEST_F(RunTest, ANextCheckFurtherAheadThanADayIsTakenAsStale) {
  // Written under a clock that ran far ahead; it must not stop the check for years.
  Cached({.NextCheckAt = kNoon + 24h * 365, .LatestVersion = "v1.2.3", .FirstRunShown = true});
  FakeClient client = FakeClient::Answering(200, R"({"version":"v1.3.0"})");
  // The cached time is a year ahead, more than a day past now, so Run fetches anyway;
  // FirstRunShown was true, so the hint is left out.
  EXPECT_EQ(RunAt(kNoon, client), kLaterNotice);
  EXPECT_EQ(client.urls.size(), 1u);
}

TEST_F(RunTest, AnUnwritableCacheStillGivesTheNotice) {
  WriteText(dir_, "a file where the cache folder should be");
  FakeClient client = FakeClient::Answering(200, R"({"version":"v1.3.0"})");
  // Writing the cache fails, but the notice, hint included, is still printed.
  EXPECT_EQ(RunAt(kNoon, client), kFirstNotice);
  EXPECT_EQ(ReadText(dir_), "a file where the cache folder should be");
}

TEST_F(RunTest, WithoutColourTheNoticeIsPlain) {
  FakeClient client = FakeClient::Answering(200, R"({"version":"v1.3.0"})");
  base::StringWriter out;
  update::Run({}, update::Options{.CurrentVersion = "v1.2.3",
                                  .Endpoint = kEndpoint,
                                  .CacheDir = dir_,
                                  .Out = &out,
                                  .UseColor = false,
                                  .Client = &client,
                                  .Now = [] { return kNoon; }});
  EXPECT_EQ(out.Text().find('\x1b'), std::string::npos);
  // The plain notice still ends in a newline.
  EXPECT_EQ(out.Text().back(), '\n');
}

// One FetchLatestVersion case: the status and body the client returns, and the version text
// expected when Ok is true or the error message when it is false.
struct FetchCase {
  long Status;
  std::string Body;
  std::string VersionOrError;
  bool Ok;
};

TEST(FetchLatestVersionTest, AcceptsOnlyAVersionInAnOkAnswer) {
  // Whitespace around the object and extra keys are accepted; two objects in a row, a non-object,
  // an empty, null or non-text version, and any status but 200, redirects included, fail with the
  // messages shown.
  const FetchCase cases[] = {
      {200, R"({"version":"v1.3.0"})", "v1.3.0", true},
      {200, R"({"VERSION":"1.3.0","notes":"…"})", "1.3.0", true},
      {200, R"( {"version":"v1.3.0"} )", "v1.3.0", true},
      {404, R"({"version":"v1.3.0"})", "unexpected status 404", false},
      {301, "", "unexpected status 301", false},
      {200, "{}", "missing version field in payload", false},
      {200, R"({"version":""})", "missing version field in payload", false},
      {200, R"({"version":null})", "missing version field in payload", false},
      {200, R"({"version":"v1.3.0"} {"version":"v9.0.0"})", "invalid JSON in payload", false},
      {200, R"(["v1.3.0"])", "payload is no JSON object", false},
      {200, R"({"version":130})", "version in payload is no text", false},
      // Any non-empty text is the latest version: only the comparison decides on its form.
      {200, R"({"version":"latest"})", "latest", true},
      {200, R"({"version":"v1.3.0\n"})", "v1.3.0\n", true},
      // Only the first 4096 bytes are read: a longer answer is cut and fails to decode.
      {200, R"({"version":"v1.3.0","padding":")" + std::string(4096, 'x') + "\"}", "invalid JSON in payload", false},
  };
  for (const FetchCase& c : cases) {
    FakeClient client = FakeClient::Answering(c.Status, c.Body);
    base::Result<std::string> fetched = update::FetchLatestVersion({}, &client, kEndpoint);
    ASSERT_EQ(fetched.ok(), c.Ok) << c.Body.substr(0, 60);
    // One field holds the expected version on success and the expected message on failure.
    EXPECT_EQ(fetched.ok() ? *fetched : fetched.error().Message(), c.VersionOrError) << c.Body.substr(0, 60);
  }
}

TEST(FetchLatestVersionTest, PassesATransportFailureOn) {
  FakeClient client = FakeClient::Failing();
  base::Result<std::string> fetched = update::FetchLatestVersion({}, &client, kEndpoint);
  ASSERT_FALSE(fetched.ok());
  // The transport's error message is passed on unchanged.
  EXPECT_EQ(fetched.error().Message(), "dial tcp: connection refused");
}

TEST(DefaultEndpointTest, IsOnTheDocumentationSite) { EXPECT_EQ(update::DefaultEndpoint(), kEndpoint); }

}  // namespace
