// The shared file-system operations: writing below an open folder and replacing
// a file whole, on a disk that works and on one that fails.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "fs/faulty.h"
#include "fs/folder.h"

namespace {

class FsTest : public ::testing::Test {
 protected:
  FsTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dorv-fs-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    root_ = pattern;
  }
  ~FsTest() override { std::filesystem::remove_all(root_); }

  std::string At(const std::string& relative) const { return root_ + "/" + relative; }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::vector<std::string> Entries(const std::string& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string root_;
};

TEST_F(FsTest, TreeWriterWritesBelowTheOpenFolderAndNeverEntersALink) {
  std::filesystem::create_directories(At("outside"));
  std::filesystem::create_directories(At("out"));
  std::filesystem::create_directory_symlink(At("outside"), At("out/linked"));
  base::Result<fs::Descriptor> folder = fs::OpenFolder(At("out"));
  ASSERT_TRUE(folder.ok()) << folder.error().Message();
  fs::TreeWriter writer(fs::Disk(), folder->get(), At("out"));

  ASSERT_TRUE(writer.Write("a/b/one.md", "1").ok());
  ASSERT_TRUE(writer.Write("a/b/two.md", "2").ok());
  ASSERT_TRUE(writer.Write("a/c.md", "3").ok());
  ASSERT_TRUE(writer.Write("top.md", "4").ok());
  // Back into a folder left before: it is found again, not made twice.
  ASSERT_TRUE(writer.Write("a/b/three.md", "5").ok());
  EXPECT_EQ(Entries(At("out/a/b")), (std::vector<std::string>{"one.md", "three.md", "two.md"}));
  EXPECT_EQ(Read(At("out/a/c.md")), "3");

  base::Status through = writer.Write("linked/page.md", "x");
  ASSERT_FALSE(through.ok());
  EXPECT_EQ(through.error().Message(), "open " + At("out/linked") + ": not a directory");
  EXPECT_EQ(fs::ErrorNumber(through.error()), ENOTDIR);
  EXPECT_TRUE(std::filesystem::is_empty(At("outside")));
}

// A writer tells what it created, and takes back only what it is asked to: an
// entry that was there before is neither told as new nor entered when a link.
TEST_F(FsTest, TreeWriterTellsWhatItCreatedAndTakesEntriesBack) {
  std::filesystem::create_directories(At("out/a"));
  std::filesystem::create_directories(At("outside"));
  std::ofstream(At("out/a/old.md")) << "old";
  std::ofstream(At("outside/kept.md")) << "kept";
  std::filesystem::create_directory_symlink(At("outside"), At("out/linked"));
  base::Result<fs::Descriptor> folder = fs::OpenFolder(At("out"));
  ASSERT_TRUE(folder.ok()) << folder.error().Message();
  fs::TreeWriter writer(fs::Disk(), folder->get(), At("out"));
  using Made = std::pair<bool, std::vector<std::string>>;
  fs::TreeWriter::NewEntries made;
  auto outcome = [&] { return Made{made.File, made.Folders}; };

  ASSERT_TRUE(writer.Write("a/b/c/new.md", "new", 0644, fs::Existing::kTruncate, &made).ok());
  EXPECT_EQ(outcome(), (Made{true, {"a/b", "a/b/c"}}));
  ASSERT_TRUE(writer.Write("a//old.md", "newer", 0644, fs::Existing::kTruncate, &made).ok());
  EXPECT_EQ(outcome(), (Made{false, {}}));
  EXPECT_EQ(Read(At("out/a/old.md")), "newer");
  // A name the disk refuses creates nothing, and a refused existing file is not new.
  EXPECT_FALSE(writer.Write("a/d/" + std::string(300, 'x'), "x", 0644, fs::Existing::kTruncate, &made).ok());
  EXPECT_EQ(outcome(), (Made{false, {"a/d"}}));
  EXPECT_FALSE(writer.Write("a/old.md", "x", 0644, fs::Existing::kRefuse, &made).ok());
  EXPECT_EQ(outcome(), (Made{false, {}}));
  EXPECT_EQ(Read(At("out/a/old.md")), "newer");

  for (const auto& [path, type] : std::vector<std::pair<std::string, fs::EntryType>>{
           {"a/b/c/new.md", fs::EntryType::kRegularFile},
           {"a/b/c", fs::EntryType::kFolder},
           {"a/b", fs::EntryType::kFolder},
           {"a/gone.md", fs::EntryType::kRegularFile},       // missing: fine
           {"a/none/gone.md", fs::EntryType::kRegularFile},  // below a missing folder: fine, none made
           {"linked/kept.md", fs::EntryType::kRegularFile},  // through a link: never entered
       }) {
    base::Status removed = writer.Remove(path, type);
    if (path.starts_with("linked/")) {
      ASSERT_FALSE(removed.ok());
      EXPECT_EQ(removed.error().Message(), "open " + At("out/linked") + ": not a directory");
    } else {
      EXPECT_TRUE(removed.ok()) << path << ": " << removed.error().Message();
    }
  }
  EXPECT_EQ(Entries(At("out/a")), (std::vector<std::string>{"d", "old.md"}));
  EXPECT_EQ(Read(At("outside/kept.md")), "kept");
  // A folder that still holds something stays.
  base::Status full = writer.Remove("a", fs::EntryType::kFolder);
  ASSERT_FALSE(full.ok());
  EXPECT_EQ(fs::ErrorNumber(full.error()), ENOTEMPTY);
}

// Writers on several threads share one room: a write that needs more than is
// left writes what fits and fails, and removing or truncating a file gives its
// bytes back.
TEST_F(FsTest, ALimitedDiskSharesItsRoomAmongAllWrites) {
  std::filesystem::create_directories(At("out"));
  base::Result<fs::Descriptor> folder = fs::OpenFolder(At("out"));
  ASSERT_TRUE(folder.ok());
  fs::FaultyFileSystem disk;
  disk.LimitSpace(25);
  fs::TreeWriter writer(disk, folder->get(), At("out"));
  ASSERT_TRUE(writer.Write("a.md", "0123456789").ok());
  ASSERT_TRUE(writer.Write("b/b.md", "0123456789").ok());
  base::Status cut = writer.Write("c.md", "0123456789");
  ASSERT_FALSE(cut.ok());
  EXPECT_EQ(cut.error().Message(), "write " + At("out/c.md") + ": no space left on device");
  EXPECT_TRUE(disk.Failed());
  EXPECT_EQ(Read(At("out/c.md")), "01234");
  EXPECT_FALSE(writer.Write("d.md", "x").ok());
  EXPECT_EQ(Read(At("out/d.md")), "");

  ASSERT_TRUE(writer.Remove("b/b.md", fs::EntryType::kRegularFile).ok());
  ASSERT_TRUE(writer.Write("c.md", "0123456789ab").ok());  // 10 back, 5 more back by the truncation
  EXPECT_EQ(Read(At("out/c.md")), "0123456789ab");
  ASSERT_TRUE(writer.Write("e.md", "01").ok());
  EXPECT_FALSE(writer.Write("f.md", "01").ok());
  EXPECT_EQ(Read(At("out/f.md")), "0");
}

// A write that fails on a limited disk takes the room of what it leaves, and
// removing the file gives exactly that back, whichever way the write failed and
// whichever file it replaced: once the failed write is taken back, the room is
// as it was.
TEST_F(FsTest, AFailedWriteTakesTheRoomItsRemovalGivesBack) {
  using Operation = fs::FaultyFileSystem::Operation;
  const std::string page = At("out/page.md");
  struct Case {
    std::string Label;
    size_t Room;
    std::string Before;  // written to page.md through the disk first, when not empty
    std::function<void(fs::FaultyFileSystem&)> Fail;
    std::string Left;  // what the failing write of "0123456789" leaves in page.md
    size_t RoomAfter;  // and the room it leaves
  };
  const Case cases[] = {
      {"a chosen failure", 25, "", [](fs::FaultyFileSystem& disk) { disk.FailOn(Operation::kWriteFileAt, 1, EIO); },
       "01234", 20},
      {"a chosen failure with less room than its half", 3, "",
       [](fs::FaultyFileSystem& disk) { disk.FailOn(Operation::kWriteFileAt, 1, EIO); }, "012", 0},
      {"a chosen failure replacing a file", 25, "abcdefgh",
       [](fs::FaultyFileSystem& disk) { disk.FailOn(Operation::kWriteFileAt, 2, EIO); }, "01234", 20},
      {"a failure on the path", 25, "",
       [&](fs::FaultyFileSystem& disk) { disk.FailOnPath(Operation::kWriteFileAt, page, EIO); }, "01234", 20},
      {"a change that fails", 25, "", [](fs::FaultyFileSystem& disk) { disk.FailChange(1, EIO); }, "01234", 20},
      {"the disk filling", 7, "", [](fs::FaultyFileSystem&) {}, "0123456", 0},
      {"the disk filling while replacing a file", 9, "abcdefgh", [](fs::FaultyFileSystem&) {}, "012345678", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    std::filesystem::remove_all(At("out"));
    std::filesystem::create_directories(At("out"));
    base::Result<fs::Descriptor> folder = fs::OpenFolder(At("out"));
    ASSERT_TRUE(folder.ok());
    fs::FaultyFileSystem disk;
    disk.LimitSpace(c.Room);
    c.Fail(disk);
    fs::TreeWriter writer(disk, folder->get(), At("out"));
    if (!c.Before.empty()) {
      ASSERT_TRUE(writer.Write("page.md", c.Before).ok());
    }
    ASSERT_FALSE(writer.Write("page.md", "0123456789").ok());
    EXPECT_EQ(Read(page), c.Left);
    EXPECT_EQ(disk.SpaceLeft(), c.RoomAfter);
    ASSERT_TRUE(writer.Remove("page.md", fs::EntryType::kRegularFile).ok());
    EXPECT_EQ(disk.SpaceLeft(), c.Room);
    // The disk holds that room and no more.
    EXPECT_FALSE(writer.Write("probe.md", std::string(c.Room + 1, 'p')).ok());
    EXPECT_EQ(Read(At("out/probe.md")), std::string(c.Room, 'p'));
  }
}

TEST_F(FsTest, ReplaceFileSwapsTheWholeFileOrLeavesTheOldOne) {
  std::ofstream(At("state.json")) << "old";
  ASSERT_TRUE(fs::ReplaceFile(fs::Disk(), root_, "state.json", "new", 0644).ok());
  EXPECT_EQ(Read(At("state.json")), "new");
  EXPECT_EQ(Entries(root_), std::vector<std::string>{"state.json"});

  // A disk that fills up while writing, and a rename that fails: the old file and nothing else stays.
  for (auto operation : {fs::FaultyFileSystem::Operation::kWriteFileAt, fs::FaultyFileSystem::Operation::kRename}) {
    fs::FaultyFileSystem disk;
    disk.FailOn(operation, 1, ENOSPC);
    base::Status status = fs::ReplaceFile(disk, root_, "state.json", "newer and longer", 0644);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(fs::ErrorNumber(status.error()), ENOSPC);
    EXPECT_EQ(Read(At("state.json")), "new");
    EXPECT_EQ(Entries(root_), std::vector<std::string>{"state.json"});
  }
}

// A folder holding a file, a FIFO, a link to the file, and a link to the folder
// beside it: each kind of entry a read or a look may meet.
class FsEntriesTest : public FsTest {
 protected:
  FsEntriesTest() {
    std::filesystem::create_directories(At("folder"));
    std::ofstream(At("folder/file")) << "bytes";
    if (::mkfifo(At("folder/pipe").c_str(), 0600) != 0) std::abort();
    std::filesystem::create_symlink(At("folder/file"), At("folder/link"));
    std::filesystem::create_directory_symlink(At("folder"), At("linked-folder"));
    std::filesystem::create_symlink(At("nowhere"), At("dangling"));
  }
};

// A read as "bytes <content>", its state's name, or "error: <message>".
std::string ReadOutcome(const std::string& root, std::string_view relative, size_t limit = fs::kWholeFile) {
  base::Result<fs::LocalFile> file = fs::Disk().Read(root, relative, limit);
  if (!file.ok()) return "error: " + file.error().Message();
  switch (file->State) {
    case fs::LocalFile::State::kMissing: return "missing";
    case fs::LocalFile::State::kNotRegular: return "not regular";
    case fs::LocalFile::State::kTooLarge: return "too large";
    case fs::LocalFile::State::kRead: return "bytes " + file->Bytes;
  }
  return "?";
}

// The file the caller names is followed and must be a regular file; below a
// folder nothing is followed and what stands there is a state, never an error.
TEST_F(FsEntriesTest, ReadFollowsOnlyWhatTheCallerNames) {
  struct Case {
    std::string Root, Relative, Outcome;
  };
  const Case cases[] = {
      {At("folder/file"), "", "bytes bytes"},
      {At("folder/link"), "", "bytes bytes"},
      {At("folder/missing"), "", "error: open " + At("folder/missing") + ": no such file or directory"},
      {At("folder"), "", "error: read " + At("folder") + ": is a directory"},
      {At("folder/pipe"), "", "error: read " + At("folder/pipe") + ": not a regular file"},
      {At("folder"), "file", "bytes bytes"},
      {At("linked-folder"), "file", "bytes bytes"},
      {At("folder"), "link", "not regular"},
      {At("folder"), "pipe", "not regular"},
      {root_, "folder", "not regular"},
      // A link on the way is no folder to go through.
      {root_, "linked-folder/file", "missing"},
      {At("folder"), "missing", "missing"},
      {At("folder"), "file/below", "missing"},
      {At("missing"), "file", "error: open " + At("missing") + ": no such file or directory"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadOutcome(c.Root, c.Relative), c.Outcome) << c.Root << " " << c.Relative;
}

TEST_F(FsEntriesTest, ReadKeepsAFileUpToTheLimitAndNoLonger) {
  EXPECT_EQ(ReadOutcome(At("folder/file"), "", 5), "bytes bytes");
  EXPECT_EQ(ReadOutcome(At("folder/file"), "", 4), "too large");
  EXPECT_EQ(ReadOutcome(At("folder"), "file", 4), "too large");
  std::ofstream(At("empty"));
  EXPECT_EQ(ReadOutcome(At("empty"), "", 0), "bytes ");
}

TEST_F(FsEntriesTest, TypeOfSeesALinkOrWhatItLeadsTo) {
  auto type = [](const std::string& path, fs::Links links) -> std::string {
    base::Result<fs::EntryType> found = fs::Disk().TypeOf(path, links);
    if (!found.ok()) return "error: " + found.error().Message();
    switch (*found) {
      case fs::EntryType::kFolder: return "folder";
      case fs::EntryType::kRegularFile: return "file";
      case fs::EntryType::kLink: return "link";
      case fs::EntryType::kOther: return "other";
    }
    return "?";
  };
  using fs::Links;
  EXPECT_EQ(type(At("folder"), Links::kFollow), "folder");
  EXPECT_EQ(type(At("folder/file"), Links::kNoFollow), "file");
  EXPECT_EQ(type(At("folder/pipe"), Links::kFollow), "other");
  EXPECT_EQ(type(At("folder/link"), Links::kNoFollow), "link");
  EXPECT_EQ(type(At("folder/link"), Links::kFollow), "file");
  EXPECT_EQ(type(At("linked-folder"), Links::kFollow), "folder");
  EXPECT_EQ(type(At("dangling"), Links::kNoFollow), "link");
  EXPECT_EQ(type(At("dangling"), Links::kFollow), "error: stat " + At("dangling") + ": no such file or directory");
  EXPECT_EQ(type(At("none"), Links::kNoFollow), "error: lstat " + At("none") + ": no such file or directory");
}

TEST_F(FsEntriesTest, TheWalkTellsLinksFromOtherEntries) {
  std::vector<std::string> seen;
  base::Status walked = fs::Disk().Walk(root_, [&](const std::string& relative, fs::EntryType type) {
    seen.push_back(relative + (type == fs::EntryType::kLink ? " link" : type == fs::EntryType::kOther ? " other" : ""));
    return base::Status::Ok();
  });
  ASSERT_TRUE(walked.ok()) << walked.error().Message();
  EXPECT_EQ(seen, (std::vector<std::string>{"dangling link", "folder", "folder/file", "folder/link link",
                                            "folder/pipe other", "linked-folder link"}));
}

// The double's walk fails where the real one meets an unreadable folder: the
// folder is visited, nothing below it is, and its error ends the walk.
TEST_F(FsTest, AFaultyWalkFailsAtTheChosenFolder) {
  for (const char* file : {"a/x", "b/c/y", "d/z"}) {
    std::filesystem::create_directories(std::filesystem::path(At(file)).parent_path());
    std::ofstream(At(file)) << "";
  }
  struct Case {
    int Nth;
    std::vector<std::string> Visited;
    std::string Error;
  };
  const Case cases[] = {
      {1, {}, "open " + root_ + ": permission denied"},
      {3, {"a", "a/x", "b"}, "open " + At("b") + ": permission denied"},
      {4, {"a", "a/x", "b", "b/c"}, "open " + At("b/c") + ": permission denied"},
  };
  for (const Case& c : cases) {
    fs::FaultyFileSystem disk;
    disk.FailOn(fs::FaultyFileSystem::Operation::kWalk, c.Nth, EACCES);
    std::vector<std::string> visited;
    base::Status walked = disk.Walk(root_, [&](const std::string& relative, fs::EntryType) {
      visited.push_back(relative);
      return base::Status::Ok();
    });
    ASSERT_FALSE(walked.ok()) << c.Nth;
    EXPECT_EQ(walked.error().Message(), c.Error);
    EXPECT_EQ(visited, c.Visited) << c.Nth;
  }
}

TEST(ErrorNumber, OnlySystemErrorsCarryOne) {
  EXPECT_EQ(fs::ErrorNumber(fs::SystemError("open", "/x", ENOENT)), ENOENT);
  EXPECT_EQ(fs::SystemError("open", "/x", ENOENT).Message(), "open /x: no such file or directory");
  EXPECT_EQ(fs::ErrorNumber(base::Error("no errno here")), 0);
}

}  // namespace
