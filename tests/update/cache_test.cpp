/*
 * Tests the on-disk cache of update-check results: how an entry is encoded to and decoded from
 * compact JSON, and how a Cache object reads and replaces the one file in its folder. Each fixture
 * test gets a fresh scratch folder whose cache subfolders do not exist yet, and the zone is pinned
 * to UTC before each test so encoded times end in Z. Faults come either from an
 * fs::FaultyFileSystem passed to NewCache or from real states such as a FIFO, a folder or a file
 * where the cache expects something else.
 */
#include "update/cache.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>

#include "fs/faulty.h"
#include "support.h"

namespace {

using namespace update_test;
using update::CacheEntry;
using update::TimePoint;

class CacheTest : public testing::Test {
 protected:
  void SetUp() override { UseUtc(); }
  ScratchFolder scratch_;
  // Two levels below the scratch folder, so Write must create both the intermediate folder and
  // this one.
  std::string dir_ = scratch_ / "cache/dorv";
  update::Cache cache_ = update::NewCache(dir_);
};

TEST_F(CacheTest, PathIsTheFileInTheFolder) {
  // A trailing slash gives the same path, so the file name is joined without a doubled separator.
  EXPECT_EQ(update::NewCache("/c/dorv").Path(), "/c/dorv/version-check.json");
  EXPECT_EQ(update::NewCache("/c/dorv/").Path(), "/c/dorv/version-check.json");
}

TEST_F(CacheTest, EncodesCompactJsonInFieldOrderLeavingOutEmptyFields) {
  EXPECT_EQ(update::EncodeCacheEntry({.NextCheckAt = kNoon, .LatestVersion = "v1.3.0", .FirstRunShown = true}),
            R"({"next_check_at":"2024-05-01T10:00:00Z","latest_version":"v1.3.0","first_run_shown":true})");
  // Fractions keep only the digits they need: 1500 ms past the hour is written as 01.5.
  EXPECT_EQ(update::EncodeCacheEntry({.NextCheckAt = kNoon + 1500ms}), R"({"next_check_at":"2024-05-01T10:00:01.5Z"})");
}

TEST_F(CacheTest, WritesTheTimeInTheLocalZone) {
  ::setenv("TZ", "CET-1", 1);
  ::tzset();
  // CET-1 is one hour east of UTC, so 10:00Z is written as 11:00 with a +01:00 offset instead of
  // Z.
  EXPECT_EQ(update::EncodeCacheEntry({.NextCheckAt = kNoon}), R"({"next_check_at":"2024-05-01T11:00:00+01:00"})");
}

TEST_F(CacheTest, DecodesKeysWithoutRegardToCaseAndIgnoresOthers) {
  std::optional<CacheEntry> entry = update::DecodeCacheEntry(
      R"({"Next_Check_At":"2024-05-01T12:00:00.25+02:00","LATEST_VERSION":"v2.0.0","first_RUN_shown":true,"extra":[1]})");
  ASSERT_TRUE(entry.has_value());
  // 12:00:00.25 at +02:00 is 10:00:00.25 UTC, that is kNoon plus 250 ms.
  EXPECT_EQ(entry->NextCheckAt, kNoon + 250ms);
  EXPECT_EQ(entry->LatestVersion, "v2.0.0");
  EXPECT_TRUE(entry->FirstRunShown);
}

TEST_F(CacheTest, MissingFieldsAreEmptyAndAMissingTimeIsTheEarliest) {
  std::optional<CacheEntry> entry = update::DecodeCacheEntry(R"({"latest_version":null})");
  ASSERT_TRUE(entry.has_value());
  EXPECT_EQ(*entry, CacheEntry{});
  // A missing time decodes to the earliest time point, so any clock reading is past it and the
  // next run checks at once.
  EXPECT_EQ(entry->NextCheckAt, TimePoint::min());
}

TEST_F(CacheTest, RoundTripsAnEntry) {
  // Nanoseconds survive the round trip, so the encoder writes up to nine fractional digits.
  CacheEntry entry{.NextCheckAt = kNoon + 123456789ns, .LatestVersion = "v1.0.0-rc.1", .FirstRunShown = false};
  EXPECT_EQ(update::DecodeCacheEntry(update::EncodeCacheEntry(entry)), entry);
}

TEST_F(CacheTest, ContentThatIsNoEntryDecodesToNothing) {
  // Each text fails for one reason: broken or non-object JSON, an impossible date such as month 13
  // or 30 February, no offset, a space instead of T, a dot with no digits, ten fractional digits,
  // a one-digit offset hour, a number for the time, a wrongly typed field, or text after the
  // object.
  const char* corrupt[] = {
      "",
      "{",
      "not json",
      "[]",
      "\"text\"",
      R"({"next_check_at":"tomorrow"})",
      R"({"next_check_at":"2024-13-01T00:00:00Z"})",
      R"({"next_check_at":"2024-02-30T00:00:00Z"})",
      R"({"next_check_at":"2024-05-01T10:00:00"})",
      R"({"next_check_at":"2024-05-01 10:00:00Z"})",
      R"({"next_check_at":"2024-05-01T10:00:00.Z"})",
      R"({"next_check_at":"2024-05-01T10:00:00.1234567891Z"})",
      R"({"next_check_at":"2024-05-01T10:00:00+2:00"})",
      R"({"next_check_at":1714557600})",
      R"({"latest_version":1})",
      R"({"first_run_shown":"true"})",
      R"({"next_check_at":"2024-05-01T10:00:00Z"} trailing)",
  };
  for (const char* text : corrupt) EXPECT_FALSE(update::DecodeCacheEntry(text).has_value()) << text;
}

// The cache keeps what the endpoint answered; only the comparison judges its form.
TEST_F(CacheTest, KeepsALatestVersionThatIsNoSemanticVersion) {
  std::optional<CacheEntry> entry =
      update::DecodeCacheEntry(R"({"next_check_at":"2024-05-01T10:00:00Z","latest_version":"v9\u001b[2J"})");
  ASSERT_TRUE(entry.has_value());
  // The JSON escape decodes to the raw control byte and is kept as it is.
  EXPECT_EQ(entry->LatestVersion, "v9\x1b[2J");
  EXPECT_EQ(entry->NextCheckAt, kNoon);
}

TEST_F(CacheTest, ClampsTimesBeyondTheClockInsteadOfOverflowing) {
  // Years outside what TimePoint can hold clamp to its min or max rather than failing or wrapping.
  EXPECT_EQ(update::DecodeCacheEntry(R"({"next_check_at":"0001-01-01T00:00:00Z"})")->NextCheckAt, TimePoint::min());
  EXPECT_EQ(update::DecodeCacheEntry(R"({"next_check_at":"9999-12-31T23:59:59Z"})")->NextCheckAt, TimePoint::max());
}

TEST_F(CacheTest, ReadingAMissingFileOrFolderGivesNoEntryAndNoError) {
  // Neither the file nor its folders exist yet, which Read reports as an ok result holding no
  // entry.
  base::Result<std::optional<CacheEntry>> read = cache_.Read();
  ASSERT_TRUE(read.ok()) << read.error().Message();
  EXPECT_FALSE(read->has_value());
}

TEST_F(CacheTest, ReadingCorruptOrOversizedContentGivesNoEntryAndNoError) {
  WriteText(cache_.Path(), "{\"next_check_at\":");
  ASSERT_TRUE(cache_.Read().ok());
  EXPECT_FALSE(cache_.Read()->has_value());

  // The padding alone is kMaxCacheFileBytes long, so the file is over the limit even though it is
  // valid JSON.
  WriteText(cache_.Path(),
            R"({"latest_version":"v1.0.0","padding":")" + std::string(update::kMaxCacheFileBytes, 'x') + "\"}");
  ASSERT_TRUE(cache_.Read().ok());
  EXPECT_FALSE(cache_.Read()->has_value());
}

TEST_F(CacheTest, AFileOfTheMostBytesAllowedStillReads) {
  const std::string head = R"({"next_check_at":"2024-05-01T10:00:00Z","padding":")";
  // head plus this padding plus the two closing characters is exactly kMaxCacheFileBytes; the
  // second write below adds one x to go one byte over.
  const std::string padding(update::kMaxCacheFileBytes - head.size() - 2, 'x');
  WriteText(cache_.Path(), head + padding + "\"}");
  base::Result<std::optional<CacheEntry>> read = cache_.Read();
  ASSERT_TRUE(read.ok()) << read.error().Message();
  ASSERT_TRUE(read->has_value());
  EXPECT_EQ((*read)->NextCheckAt, kNoon);

  WriteText(cache_.Path(), head + padding + "x\"}");
  ASSERT_TRUE(cache_.Read().ok());
  EXPECT_FALSE(cache_.Read()->has_value());
}

TEST_F(CacheTest, AFileThatCannotBeReadIsAnError) {
  WriteText(cache_.Path(), R"({"next_check_at":"2024-05-01T10:00:00Z"})");
  fs::FaultyFileSystem disk;
  disk.FailOn(fs::FaultyFileSystem::Operation::kRead, 1, EIO);
  base::Result<std::optional<CacheEntry>> read = update::NewCache(dir_, disk).Read();
  ASSERT_FALSE(read.ok());
  // The failed read is reported with the operation and path, and EIO spelled as text.
  EXPECT_EQ(read.error().Message(), "read " + cache_.Path() + ": input/output error");
}

TEST_F(CacheTest, ReadingSomethingThatIsNoFileFailsWithoutBlocking) {
  std::filesystem::create_directories(dir_);
  // Opening a FIFO for reading with no writer would block; Read must return an error instead of
  // hanging the test.
  ASSERT_EQ(::mkfifo(cache_.Path().c_str(), 0600), 0);
  EXPECT_FALSE(cache_.Read().ok());

  std::filesystem::remove(cache_.Path());
  std::filesystem::create_directories(cache_.Path());
  EXPECT_FALSE(cache_.Read().ok());
}

TEST_F(CacheTest, WriteCreatesTheFoldersAndAnOwnerOnlyFile) {
  // With a umask of zero, any mode narrower than 0777 seen below was set by the code.
  UmaskGuard permissive(0);  // the modes come from the code, not from the umask
  CacheEntry entry{.NextCheckAt = kNoon, .LatestVersion = "v1.3.0", .FirstRunShown = false};
  base::Status written = cache_.Write(entry);
  ASSERT_TRUE(written.ok()) << written.error().Message();

  // FirstRunShown is false, so its key is left out of the file.
  EXPECT_EQ(ReadText(cache_.Path()), R"({"next_check_at":"2024-05-01T10:00:00Z","latest_version":"v1.3.0"})");
  EXPECT_EQ(ModeOf(cache_.Path()), 0600u);
  EXPECT_EQ(ModeOf(scratch_ / "cache"), 0755u);
  EXPECT_EQ(ModeOf(dir_), 0755u);
  // Only the final file is present, so no temporary file was left behind.
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{"version-check.json"});
  EXPECT_EQ(cache_.Read()->value(), entry);
}

TEST_F(CacheTest, WriteReplacesTheOldFileWhateverItsMode) {
  // The old content is longer than the new, so tail bytes would show if the file were rewritten in
  // place rather than replaced.
  WriteText(cache_.Path(), "old content that is longer than the new one, and corrupt");
  ::chmod(cache_.Path().c_str(), 0644);
  ASSERT_TRUE(cache_.Write({.NextCheckAt = kNoon}).ok());
  EXPECT_EQ(ReadText(cache_.Path()), R"({"next_check_at":"2024-05-01T10:00:00Z"})");
  // The replacement gets 0600 even though the old file was 0644.
  EXPECT_EQ(ModeOf(cache_.Path()), 0600u);
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{"version-check.json"});
}

TEST_F(CacheTest, AFailedRenameLeavesNoTemporaryFile) {
  // A non-empty folder in the file's place cannot be renamed over.
  WriteText(cache_.Path() + "/keep", "x");
  // The rename fails, and the temporary file written before it must be gone again.
  EXPECT_FALSE(cache_.Write({.NextCheckAt = kNoon}).ok());
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{"version-check.json"});
  EXPECT_EQ(ReadText(cache_.Path() + "/keep"), "x");
}

TEST_F(CacheTest, AFailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
  const std::string old = R"({"next_check_at":"2024-05-01T09:00:00Z","latest_version":"v1.0.0"})";
  WriteText(cache_.Path(), old);

  // With a file-size limit of zero every write to a file fails (EFBIG).
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Without ignoring SIGXFSZ, its default action would end the test process at the first write
  // past the limit.
  auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit none = saved;
  none.rlim_cur = 0;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
  // The limit and handler are restored before any assertion, so a failing ASSERT cannot return
  // with them still in force.
  base::Status written = cache_.Write({.NextCheckAt = kNoon, .LatestVersion = "v2.0.0"});
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previousHandler);

  ASSERT_FALSE(written.ok());
  // Only the operation prefix is checked, since the text for EFBIG comes from the system.
  EXPECT_NE(written.error().Message().find("write "), std::string::npos) << written.error().Message();
  EXPECT_EQ(ReadText(cache_.Path()), old);
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{"version-check.json"});
}

// Whichever step of writing the disk fails, the old entry stays whole and alone.
TEST_F(CacheTest, AFailingDiskKeepsTheOldFileAndLeavesNoTemporaryFile) {
  const std::string old = R"({"next_check_at":"2024-05-01T09:00:00Z","latest_version":"v1.0.0"})";
  WriteText(cache_.Path(), old);
  using Operation = fs::FaultyFileSystem::Operation;
  for (Operation operation :
       {Operation::kMakeFolders, Operation::kOpenFolder, Operation::kWriteFileAt, Operation::kRename}) {
    fs::FaultyFileSystem disk;
    disk.FailOn(operation, 1, ENOSPC);
    base::Status written = update::NewCache(dir_, disk).Write({.NextCheckAt = kNoon, .LatestVersion = "v2.0.0"});
    // Confirms the armed step was really reached, so a pass cannot come from a step the write
    // never performs.
    ASSERT_TRUE(disk.Failed()) << static_cast<int>(operation);
    ASSERT_FALSE(written.ok());
    EXPECT_NE(written.error().Message().find(": no space left on device"), std::string::npos)
        << written.error().Message();
    EXPECT_EQ(ReadText(cache_.Path()), old);
    EXPECT_EQ(Entries(dir_), std::vector<std::string>{"version-check.json"});
  }
}

TEST_F(CacheTest, WriteFailsWhenTheFolderCannotBeMade) {
  // A regular file named like the intermediate folder stops folder creation, and Write must leave
  // that file untouched.
  WriteText(scratch_ / "cache", "a file where the folder should be");
  EXPECT_FALSE(cache_.Write({.NextCheckAt = kNoon}).ok());
  EXPECT_EQ(ReadText(scratch_ / "cache"), "a file where the folder should be");
}

}  // namespace
