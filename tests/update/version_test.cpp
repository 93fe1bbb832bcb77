/*
 * Checks update::IsNewer and update::StripVPrefix. IsNewer takes a current and a latest version
 * string and yields whether latest has higher semantic-version precedence. One table walks the
 * precedence rules case by case. Another table feeds malformed strings to each side in turn and
 * expects an error that names that side and quotes the input. The remaining tests pin down leading
 * zeros in build metadata and in pre-release words.
 */
#include "update/version.h"

#include <gtest/gtest.h>

#include "msg/format.h"

namespace {

// One comparison: Newer is the expected result of IsNewer(Current, Latest), so equal versions
// expect false.
struct NewerCase {
  const char* Current;
  const char* Latest;
  bool Newer;
};

TEST(IsNewerTest, ComparesBySemanticVersionPrecedence) {
  const NewerCase cases[] = {
      {"v1.2.3", "v1.2.4", true},
      {"v1.2.3", "v1.3.0", true},
      {"v1.2.3", "v2.0.0", true},
      {"v1.2.3", "v1.2.3", false},
      {"v1.2.4", "v1.2.3", false},
      {"v2.0.0", "v1.99.99", false},
      // The leading v is optional on either side.
      {"v1.2.3", "1.2.3", false},
      {"1.2.3", "v1.2.4", true},
      {"1.2.3", "1.2.4", true},
      // Numbers compare as numbers, also beyond 64 bits.
      {"v1.9.0", "v1.10.0", true},
      {"v1.2.3", "v1.2.18446744073709551617", true},
      // Short forms stand for the forms completed with .0.
      {"v1", "v1.0.0", false},
      {"v1.2", "v1.2.0", false},
      {"v1.2", "v1.2.1", true},
      {"v1", "v1.1", true},
      // A pre-release comes before its release, and after the release below it.
      {"v1.0.0-rc.1", "v1.0.0", true},
      {"v1.0.0", "v1.0.0-rc.1", false},
      {"v1.0.0", "v1.1.0-beta", true},
      {"v1.1.0-beta", "v1.0.0", false},
      // Pre-release identifiers: numeric ones numerically and before words; more is later.
      {"v1.0.0-alpha", "v1.0.0-alpha.1", true},
      {"v1.0.0-alpha.1", "v1.0.0-alpha.beta", true},
      {"v1.0.0-alpha.beta", "v1.0.0-beta", true},
      {"v1.0.0-beta.2", "v1.0.0-beta.11", true},
      {"v1.0.0-beta.11", "v1.0.0-rc.1", true},
      {"v1.0.0-rc.1", "v1.0.0-rc.1", false},
      {"v1.0.0-Z", "v1.0.0-a", true},  // ASCII order
      // Build metadata is ignored.
      {"v1.0.0+build.1", "v1.0.0+build.2", false},
      {"v1.0.0", "v1.0.0+20240501", false},
      {"v1.0.0+zzz", "v1.0.1+aaa", true},
  };
  for (const NewerCase& c : cases) {
    base::Result<bool> newer = update::IsNewer(c.Current, c.Latest);
    // The streamed message is evaluated only when the assertion fails, so error() is read only on
    // a failed result.
    ASSERT_TRUE(newer.ok()) << c.Current << " vs " << c.Latest << ": " << newer.error().Message();
    EXPECT_EQ(*newer, c.Newer) << c.Current << " vs " << c.Latest;
  }
}

// Each string is tried as latest and then as current, because the message names the argument that
// failed. The refused forms include an uppercase V, a doubled v, a fourth part, leading zeros in
// numeric parts, empty identifiers and surrounding whitespace. A pre-release or build on a short
// form is refused too.
TEST(IsNewerTest, RefusesWhatIsNoSemanticVersion) {
  const char* invalid[] = {
      "",       "v",      "V1.2.3",   "vv1.2.3",    "1.2.3.4",   "01.2.3",     "1.02.3",   "1.2.03",
      "1.2.3-", "1.2.3+", "1.2.3-01", "1.2.3-a..b", "1.2.3-a_b", "1.2.3+a..b", "1.2-rc.1", "1+build",
      "1.2.x",  "1.2.3 ", " 1.2.3",   "-1.2.3",     "1.2.3\n",   "latest",
  };
  for (const char* version : invalid) {
    base::Result<bool> asLatest = update::IsNewer("v1.0.0", version);
    ASSERT_FALSE(asLatest.ok()) << version;
    EXPECT_EQ(asLatest.error().Message(), "invalid latest version " + msg::Quote(version));
    base::Result<bool> asCurrent = update::IsNewer(version, "v1.0.0");
    ASSERT_FALSE(asCurrent.ok()) << version;
    EXPECT_EQ(asCurrent.error().Message(), "invalid current version " + msg::Quote(version));
  }
}

// Build metadata "001" and the alphanumeric pre-release "0a" pass, while "01" as a whole numeric
// identifier is refused in the table above.
TEST(IsNewerTest, AcceptsLeadingZerosOnlyInBuildMetadata) {
  EXPECT_TRUE(update::IsNewer("v1.0.0+001", "v1.0.1").ok());
  EXPECT_TRUE(update::IsNewer("v1.0.0-0a", "v1.0.0").ok());  // alphanumeric, not a number
}

TEST(IsNewerTest, QuotesTheVersionAsPassedIn) {
  base::Result<bool> newer = update::IsNewer("dev", "v1.0.0");
  ASSERT_FALSE(newer.ok());
  EXPECT_EQ(newer.error().Message(), "invalid current version \"dev\"");
}

TEST(StripVPrefixTest, DropsOneLeadingV) {
  EXPECT_EQ(update::StripVPrefix("v1.2.3"), "1.2.3");
  EXPECT_EQ(update::StripVPrefix("vv1"), "v1");
  EXPECT_EQ(update::StripVPrefix("1.2.3"), "1.2.3");
  EXPECT_EQ(update::StripVPrefix(""), "");
}

}  // namespace
