/*
 * Tests the root command's update check: the decision table of ShouldSkipUpdateCheck, how
 * UserCacheDir picks a folder, and RunUpdateCheck end to end. RunUpdateCheckTest hands the check a
 * Host with a fake client, a fixed clock, an environment pointing into a scratch folder and a set
 * of writers that count as terminals. Helpers such as FakeClient, ScratchFolder, Entries and kNoon
 * come from the update test support header.
 */
#include "cmd/root/update_check.h"

#include <map>
#include <set>

#include <gtest/gtest.h>

#include "update/support.h"

namespace {

using namespace update_test;

using Environment = std::map<std::string, std::string>;

base::EnvLookup LookupIn(const Environment& environment) {
  // The map is captured by value, so the lookup keeps working after the caller's map changes; a
  // missing name gives nullopt and an empty value gives "".
  return [environment](std::string_view name) -> std::optional<std::string> {
    auto found = environment.find(std::string(name));
    if (found == environment.end()) return std::nullopt;
    return found->second;
  };
}

struct SkipCase {
  std::string Version;
  ::Environment Environment;
  bool StdoutIsTerminal;
  bool StderrIsTerminal;
  bool Skip;
};

TEST(ShouldSkipUpdateCheckTest, SkipsForNoVersionOptOutCIOrAStreamThatIsNoTerminal) {
  // Only an exact "true" in DORV_DISABLE_UPDATE_CHECK opts out; CI skips when set to any non-empty
  // value, even "0"; a missing version, or either stream not being a terminal, also skips.
  const SkipCase cases[] = {
      {"v1.2.3", {}, true, true, false},
      {"(version unavailable)", {}, true, true, true},
      {"v1.2.3", {{"DORV_DISABLE_UPDATE_CHECK", "true"}}, true, true, true},
      {"v1.2.3", {{"DORV_DISABLE_UPDATE_CHECK", "TRUE"}}, true, true, false},
      {"v1.2.3", {{"DORV_DISABLE_UPDATE_CHECK", "1"}}, true, true, false},
      {"v1.2.3", {{"DORV_DISABLE_UPDATE_CHECK", ""}}, true, true, false},
      {"v1.2.3", {{"CI", "true"}}, true, true, true},
      {"v1.2.3", {{"CI", "0"}}, true, true, true},
      {"v1.2.3", {{"CI", ""}}, true, true, false},
      {"v1.2.3", {}, false, true, true},
      {"v1.2.3", {}, true, false, true},
      {"v1.2.3", {}, false, false, true},
  };
  for (const SkipCase& c : cases) {
    // Each case sets at most one variable, so printing the first entry is enough to identify it.
    EXPECT_EQ(root::ShouldSkipUpdateCheck(c.Version, c.StdoutIsTerminal, c.StderrIsTerminal, LookupIn(c.Environment)),
              c.Skip)
        << c.Version << " env "
        << (c.Environment.empty() ? "" : c.Environment.begin()->first + "=" + c.Environment.begin()->second)
        << " terminals " << c.StdoutIsTerminal << c.StderrIsTerminal;
  }
}

struct CacheDirCase {
  ::Environment Environment;
  std::string Dir;  // empty: an error
};

TEST(UserCacheDirTest, UsesAnAbsoluteXdgCacheHomeElseTheHomeCache) {
  // XDG_CACHE_HOME is used only when absolute, with any trailing slash dropped; otherwise .cache
  // under HOME is used, and HOME "/" gives a single leading slash; a relative, empty or missing
  // HOME is an error.
  const CacheDirCase cases[] = {
      {{{"XDG_CACHE_HOME", "/x/cache"}, {"HOME", "/home/u"}}, "/x/cache/dorv"},
      {{{"XDG_CACHE_HOME", "/x/cache/"}}, "/x/cache/dorv"},
      {{{"XDG_CACHE_HOME", "relative"}, {"HOME", "/home/u"}}, "/home/u/.cache/dorv"},
      {{{"XDG_CACHE_HOME", ""}, {"HOME", "/home/u"}}, "/home/u/.cache/dorv"},
      {{{"HOME", "/home/u/"}}, "/home/u/.cache/dorv"},
      {{{"HOME", "/"}}, "/.cache/dorv"},
      {{{"HOME", "home/u"}}, ""},
      {{{"HOME", ""}}, ""},
      {{}, ""},
  };
  for (const CacheDirCase& c : cases) {
    base::Result<std::string> dir = root::UserCacheDir(LookupIn(c.Environment));
    EXPECT_EQ(dir.ok() ? *dir : "", c.Dir);
    // ok must hold exactly when a folder is expected.
    EXPECT_EQ(dir.ok(), !c.Dir.empty());
  }
}

class RunUpdateCheckTest : public testing::Test {
 protected:
  void SetUp() override { UseUtc(); }

  // A host whose two streams count as terminals and whose cache is in the scratch folder.
  root::Host HostWith(FakeClient& client, Environment extra = {}) {
    environment_ = {{"HOME", scratch_ / "home"}, {"XDG_CACHE_HOME", scratch_ / "xdg"}};
    // std::map::merge keeps keys that are already present, so extra can add variables but cannot
    // replace HOME or XDG_CACHE_HOME.
    environment_.merge(extra);
    // IsTerminal captures this and reads terminals_ only when called, so changing terminals_ later
    // also affects hosts built earlier.
    return root::Host{.Version = "v1.2.3",
                      .Out = &out_,
                      .Err = &err_,
                      .LookupEnv = LookupIn(environment_),
                      .IsTerminal = [this](const base::Writer& w) { return terminals_.count(&w) > 0; },
                      .Client = &client,
                      .Now = [] { return kNoon; }};
  }

  ScratchFolder scratch_;
  base::StringWriter out_, err_;
  // By default both streams count as terminals, so the check runs unless a test narrows the set.
  std::set<const base::Writer*> terminals_{&out_, &err_};
  ::Environment environment_;
};

TEST_F(RunUpdateCheckTest, ChecksTheSiteAndPrintsTheStyledNoticeOnStandardError) {
  FakeClient client = FakeClient::Answering(200, R"({"version":"v1.3.0"})");
  root::RunUpdateCheck(HostWith(client));
  // Exactly one request is made, and the notice goes only to standard error, starting with an ANSI
  // escape; the cache file lands under the absolute XDG folder, so nothing is created under home.
  EXPECT_EQ(client.urls, std::vector<std::string>{"https://dorv.dev/version.json"});
  EXPECT_EQ(out_.Text(), "");
  EXPECT_EQ(err_.Text().substr(0, 4), "\x1b[1m");
  EXPECT_EQ(ReadText(scratch_ / "xdg/dorv/version-check.json"),
            R"({"next_check_at":"2024-05-02T10:00:00Z","latest_version":"v1.3.0","first_run_shown":true})");
  EXPECT_EQ(Entries(scratch_.path()), std::vector<std::string>{"xdg"});
}

// Each skip reason is tried on its own; afterwards no request has been made, neither stream has
// been written and the scratch folder is empty.
TEST_F(RunUpdateCheckTest, ASkippedCheckAsksNothingAndWritesNothing) {
  const Environment optOuts[] = {{{"CI", "1"}}, {{"DORV_DISABLE_UPDATE_CHECK", "true"}}};
  for (const Environment& optOut : optOuts) {
    FakeClient client = FakeClient::Answering(200, R"({"version":"v1.3.0"})");
    root::RunUpdateCheck(HostWith(client, optOut));
    EXPECT_TRUE(client.urls.empty());
  }

  FakeClient client = FakeClient::Answering(200, R"({"version":"v1.3.0"})");
  terminals_ = {&err_};  // standard output piped into another program
  root::RunUpdateCheck(HostWith(client));
  terminals_ = {&out_};
  root::RunUpdateCheck(HostWith(client));
  terminals_ = {&out_, &err_};
  root::Host unversioned = HostWith(client);
  unversioned.Version = "(version unavailable)";
  root::RunUpdateCheck(unversioned);
  root::Host homeless = HostWith(client);
  // With an empty environment UserCacheDir has neither HOME nor XDG_CACHE_HOME and fails, and the
  // check then does nothing.
  homeless.LookupEnv = LookupIn({});
  root::RunUpdateCheck(homeless);

  EXPECT_TRUE(client.urls.empty());
  EXPECT_EQ(err_.Text(), "");
  EXPECT_EQ(out_.Text(), "");
  EXPECT_TRUE(Entries(scratch_.path()).empty());
}

TEST_F(RunUpdateCheckTest, TheRealTerminalTestRefusesMemoryWriters) {
  FakeClient client = FakeClient::Answering(200, R"({"version":"v1.3.0"})");
  root::Host host = HostWith(client);
  // WriterIsTerminal does not count a StringWriter as a terminal, so the check stops before any
  // request.
  host.IsTerminal = base::WriterIsTerminal;
  root::RunUpdateCheck(host);
  EXPECT_TRUE(client.urls.empty());
}

}  // namespace
