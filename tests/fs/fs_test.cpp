// The shared file-system operations: writing below an open folder and replacing
// a file whole, on a disk that works and on one that fails.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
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

  std::string at(const std::string& relative) const { return root_ + "/" + relative; }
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
  std::filesystem::create_directories(at("outside"));
  std::filesystem::create_directories(at("out"));
  std::filesystem::create_directory_symlink(at("outside"), at("out/linked"));
  base::Result<fs::Descriptor> folder = fs::OpenFolder(at("out"));
  ASSERT_TRUE(folder.ok()) << folder.error().Message();
  fs::TreeWriter writer(folder->get(), at("out"));

  ASSERT_TRUE(writer.Write("a/b/one.md", "1").ok());
  ASSERT_TRUE(writer.Write("a/b/two.md", "2").ok());
  ASSERT_TRUE(writer.Write("a/c.md", "3").ok());
  ASSERT_TRUE(writer.Write("top.md", "4").ok());
  // Back into a folder left before: it is found again, not made twice.
  ASSERT_TRUE(writer.Write("a/b/three.md", "5").ok());
  EXPECT_EQ(Entries(at("out/a/b")), (std::vector<std::string>{"one.md", "three.md", "two.md"}));
  EXPECT_EQ(Read(at("out/a/c.md")), "3");

  base::Status through = writer.Write("linked/page.md", "x");
  ASSERT_FALSE(through.ok());
  EXPECT_EQ(through.error().Message(), "open " + at("out/linked") + ": not a directory");
  EXPECT_EQ(fs::ErrorNumber(through.error()), ENOTDIR);
  EXPECT_TRUE(std::filesystem::is_empty(at("outside")));
}

TEST_F(FsTest, ReplaceFileSwapsTheWholeFileOrLeavesTheOldOne) {
  std::ofstream(at("state.json")) << "old";
  ASSERT_TRUE(fs::ReplaceFile(fs::Disk(), root_, "state.json", "new", 0644).ok());
  EXPECT_EQ(Read(at("state.json")), "new");
  EXPECT_EQ(Entries(root_), std::vector<std::string>{"state.json"});

  // A disk that fills up while writing, and a rename that fails: the old file and nothing else stays.
  for (auto operation : {fs::FaultyFileSystem::Operation::CreateFile, fs::FaultyFileSystem::Operation::Rename}) {
    fs::FaultyFileSystem disk;
    disk.FailOn(operation, 1, ENOSPC);
    base::Status status = fs::ReplaceFile(disk, root_, "state.json", "newer and longer", 0644);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(fs::ErrorNumber(status.error()), ENOSPC);
    EXPECT_EQ(Read(at("state.json")), "new");
    EXPECT_EQ(Entries(root_), std::vector<std::string>{"state.json"});
  }
}

TEST(ErrorNumber, OnlySystemErrorsCarryOne) {
  EXPECT_EQ(fs::ErrorNumber(fs::SystemError("open", "/x", ENOENT)), ENOENT);
  EXPECT_EQ(fs::SystemError("open", "/x", ENOENT).Message(), "open /x: no such file or directory");
  EXPECT_EQ(fs::ErrorNumber(base::Error("no errno here")), 0);
}

}  // namespace
