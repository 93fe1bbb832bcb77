/*
 * Tests schema::Verify, which compares a local schemas folder with the embedded set and reports
 * the first problem as a VerifyError carrying a relative Path and a Reason. Each fixture test
 * starts from a folder filled by schema::Write, alters it, and reads the result through Outcome.
 * Outcome flattens a VerifyError to Path|Reason and any other error to an "error:" line. The cases
 * fix which problem wins when there are several, how links, FIFOs and sockets are judged, and that
 * walk failures pass through as plain errors.
 */
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "fs/faulty.h"
#include "schema/schema.h"
#include "schema/scratch.h"

namespace {

using schema_test::ScratchFolder;
using schema_test::WriteText;

// These texts must match the Reason strings that Verify produces, character for character.
constexpr char kUnexpected[] = "unexpected file (not part of the embedded schema set)";
constexpr char kDiffers[] = "content differs from the embedded schema";
constexpr char kMissing[] = "expected file is missing from the local schemas directory";

// A folder holding exactly the built-in set.
class VerifyTest : public ::testing::Test {
 protected:
  // ASSERT in SetUp stops the test when the baseline cannot be written, so no outcome is ever read
  // from a half-written folder.
  void SetUp() override { ASSERT_TRUE(schema::Write(Dir()).ok()); }
  std::string Dir() const { return scratch_ / "schemas"; }
  std::string At(const std::string& relative) const { return Dir() + "/" + relative; }

  // Verify's result as "<Path>|<Reason>", "" for no error, or the plain message.
  std::string Outcome(fs::FileSystem& files = fs::Disk()) const {
    // The default fs::Disk reads the real folder; a FaultyFileSystem can be passed instead to
    // inject errors.
    base::Status status = schema::Verify(Dir(), files);
    if (status.ok()) return "";
    const schema::VerifyError* detail = status.error().As<schema::VerifyError>();
    if (detail == nullptr) return "error: " + status.error().Message();
    // Also checks that Message is "Path: Reason", or Reason alone when Path is empty, so both ways
    // of reading the error agree.
    EXPECT_EQ(status.error().Message(), detail->Path.empty() ? detail->Reason : detail->Path + ": " + detail->Reason);
    return detail->Path + "|" + detail->Reason;
  }

  ScratchFolder scratch_;
};

TEST_F(VerifyTest, AcceptsTheWrittenSet) { EXPECT_EQ(Outcome(), ""); }

TEST_F(VerifyTest, ReportsOneDifferingFile) {
  WriteText(At("domain-storytelling/v1.yaml"), schema_test::ReadText(At("domain-storytelling/v1.yaml")) + "\n");
  EXPECT_EQ(Outcome(), std::string("domain-storytelling/v1.yaml|") + kDiffers);
}

TEST_F(VerifyTest, ReportsASameLengthChange) {
  std::string core = schema_test::ReadText(At("core/v1.yaml"));
  // Flipping only the last byte keeps the length the same, so the change must be found by content
  // and not by size.
  core.back() = core.back() == 'x' ? 'y' : 'x';
  WriteText(At("core/v1.yaml"), core);
  EXPECT_EQ(Outcome(), std::string("core/v1.yaml|") + kDiffers);
}

TEST_F(VerifyTest, ReportsAMissingFile) {
  std::filesystem::remove(At("given-when-then/v1.yaml"));
  EXPECT_EQ(Outcome(), std::string("given-when-then/v1.yaml|") + kMissing);
}

// With both given-when-then and core/v1.yaml gone, core is named because missing files are
// reported in path order.
TEST_F(VerifyTest, ReportsTheFirstMissingFileInPathOrder) {
  std::filesystem::remove_all(At("given-when-then"));
  std::filesystem::remove(At("core/v1.yaml"));
  EXPECT_EQ(Outcome(), std::string("core/v1.yaml|") + kMissing);
}

// Both an extra a.txt and a changed core/v1.yaml are present; the outcome must name a.txt.
TEST_F(VerifyTest, ReportsAnExtraEntryBeforeALaterDifference) {
  WriteText(At("core/v1.yaml"), "changed\n");
  WriteText(At("a.txt"), "notes\n");
  EXPECT_EQ(Outcome(), std::string("a.txt|") + kUnexpected);
}

TEST_F(VerifyTest, ReportsHiddenAndNestedExtras) {
  WriteText(At("core/.v1.yaml.swp"), "");
  EXPECT_EQ(Outcome(), std::string("core/.v1.yaml.swp|") + kUnexpected);
}

// Folders holding no files are not reported, even when nested.
TEST_F(VerifyTest, IgnoresEmptyFolders) {
  std::filesystem::create_directories(At("drafts/old"));
  EXPECT_EQ(Outcome(), "");
}

// Reading a FIFO would wait forever for a writer; Verify must never open one.
TEST_F(VerifyTest, NeverOpensAFifo) {
  // A FIFO in a schema file's place counts as differing, not as missing.
  std::filesystem::remove(At("core/v1.yaml"));
  ASSERT_EQ(::mkfifo(At("core/v1.yaml").c_str(), 0644), 0);
  EXPECT_EQ(Outcome(), std::string("core/v1.yaml|") + kDiffers);

  // The real file is restored first, so that the next check sees the FIFO only as an extra entry.
  std::filesystem::remove(At("core/v1.yaml"));
  ASSERT_TRUE(schema::Write(Dir()).ok());
  ASSERT_EQ(::mkfifo(At("pipe").c_str(), 0644), 0);
  EXPECT_EQ(Outcome(), std::string("pipe|") + kUnexpected);
}

TEST_F(VerifyTest, TreatsASocketAsAnEntryNotAFile) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string path = At("given-when-then/v1.yaml");
  std::filesystem::remove(path);
  // sun_path has a fixed size and needs room for the terminator left by zero-initialising address,
  // so a long temp path cannot be bound.
  if (path.size() >= sizeof(address.sun_path)) GTEST_SKIP() << "scratch path too long for a socket";
  std::copy(path.begin(), path.end(), address.sun_path);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  // Like the FIFO, a socket standing where a schema file belongs is reported as differing.
  EXPECT_EQ(Outcome(), std::string("given-when-then/v1.yaml|") + kDiffers);
  ::close(fd);
}

// A link is never followed, even to a file with the right bytes or to a folder.
TEST_F(VerifyTest, DoesNotFollowLinks) {
  std::string copy = scratch_ / "copy.yaml";
  WriteText(copy, std::string(schema::Core()));
  std::filesystem::remove(At("core/v1.yaml"));
  std::filesystem::create_symlink(copy, At("core/v1.yaml"));
  // Although the link's target holds exactly the core bytes, the entry is reported as differing,
  // not missing.
  EXPECT_EQ(Outcome(), std::string("core/v1.yaml|") + kDiffers);

  std::filesystem::remove(At("core/v1.yaml"));
  WriteText(At("core/v1.yaml"), std::string(schema::Core()));
  std::filesystem::create_directories(scratch_ / "elsewhere/core");
  // A link to a folder is reported as a single unexpected entry; nothing under elsewhere/core is
  // listed.
  std::filesystem::create_directory_symlink(scratch_ / "elsewhere", At("linked"));
  EXPECT_EQ(Outcome(), std::string("linked|") + kUnexpected);
}

TEST_F(VerifyTest, ReportsAFolderWhereASchemaFileBelongs) {
  std::filesystem::remove(At("core/v1.yaml"));
  std::filesystem::create_directories(At("core/v1.yaml/inner"));
  // A folder tree with no files at a schema file's path reads as missing, since empty folders are
  // ignored; once it holds a file, that file is the unexpected entry.
  EXPECT_EQ(Outcome(), std::string("core/v1.yaml|") + kMissing);
  WriteText(At("core/v1.yaml/inner/x"), "");
  EXPECT_EQ(Outcome(), std::string("core/v1.yaml/inner/x|") + kUnexpected);
}

TEST_F(VerifyTest, ReturnsAnUnreadableFolderAsAnError) {
  fs::FaultyFileSystem disk;
  // The second walk step fails with EACCES; Verify returns it as a plain error naming the folder,
  // not as a VerifyError.
  disk.FailOn(fs::FaultyFileSystem::Operation::kWalk, 2, EACCES);  // core/, after the folder itself
  EXPECT_EQ(Outcome(disk), "error: open " + At("core") + ": permission denied");
}

TEST(Verify, FailsForAMissingFolder) {
  ScratchFolder scratch;
  base::Status status = schema::Verify(scratch / "none");
  ASSERT_FALSE(status.ok());
  // A missing root folder gives an ordinary error, so As finds no VerifyError.
  EXPECT_EQ(status.error().As<schema::VerifyError>(), nullptr);
  EXPECT_EQ(status.error().Message(), "open " + (scratch / "none") + ": no such file or directory");
}

TEST(VerifyError, TextIsTheReasonAloneWithoutAPath) {
  EXPECT_EQ(schema::MakeVerifyError("", "something").Message(), "something");
  EXPECT_EQ(schema::MakeVerifyError("core/v1.yaml", "something").Message(), "core/v1.yaml: something");
  ASSERT_NE(schema::MakeVerifyError("a", "b").As<schema::VerifyError>(), nullptr);
  EXPECT_EQ(schema::MakeVerifyError("a", "b").As<schema::VerifyError>()->Reason, "b");
}

}  // namespace
