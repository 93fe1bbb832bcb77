#include "loader/loader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include <filesystem>

#include "fs/faulty.h"
#include "runner/scratch_folder.h"

namespace loader {
namespace {

using LoaderTest = runner::testing::ScratchFolderTest;

TEST_F(LoaderTest, FindsModelFilesInByteOrderOfTheirPaths) {
  for (const char* file : {"top.dorv.yaml", "b/one.dorv.yaml", "a/two.dorv.yaml", "a.b/three.dorv.yaml",
                           ".hidden/four.dorv.yaml", "schemas/five.dorv.yaml", "a/.dorv.yaml"}) {
    writeFile(file, "");
  }
  base::Result<std::vector<std::string>> paths = Walk(dir_);
  ASSERT_TRUE(paths.ok()) << paths.error().Message();
  // "." and "/" sort before letters: a.b/ before a/, a hidden folder first.
  std::vector<std::string> expected;
  for (const char* file : {".hidden/four.dorv.yaml", "a.b/three.dorv.yaml", "a/.dorv.yaml", "a/two.dorv.yaml",
                           "b/one.dorv.yaml", "schemas/five.dorv.yaml", "top.dorv.yaml"}) {
    expected.push_back(dir_ + "/" + file);
  }
  EXPECT_EQ(*paths, expected);
}

TEST_F(LoaderTest, KeepsOnlyNonFoldersWhoseNameEndsWithTheSuffixExactly) {
  writeFile("Model.DORV.yaml", "");
  writeFile("model.dorv.yml", "");
  writeFile("model.dorv.yaml.bak", "");
  writeFile("folder.dorv.yaml/inner.txt", "");
  base::Result<std::vector<std::string>> paths = Walk(dir_);
  ASSERT_FALSE(paths.ok());
  EXPECT_EQ(paths.error().Message(), "no dorv files found");
}

TEST_F(LoaderTest, DoesNotFollowLinksIntoFolders) {
  writeFile("elsewhere/inside.dorv.yaml", "");
  writeFile("model/own.dorv.yaml", "");
  std::filesystem::create_directory_symlink(dir_ + "/elsewhere", dir_ + "/model/linked");
  std::filesystem::create_symlink(dir_ + "/elsewhere/inside.dorv.yaml", dir_ + "/model/link.dorv.yaml");
  base::Result<std::vector<std::string>> paths = Walk(dir_ + "/model");
  ASSERT_TRUE(paths.ok()) << paths.error().Message();
  // A link to a file is an entry that is not a folder, so it is kept.
  EXPECT_EQ(*paths, (std::vector<std::string>{dir_ + "/model/link.dorv.yaml", dir_ + "/model/own.dorv.yaml"}));
}

TEST_F(LoaderTest, CleansThePathsItJoins) {
  writeFile("model/a.dorv.yaml", "");
  base::Result<std::vector<std::string>> paths = Walk(dir_ + "/./model/");
  ASSERT_TRUE(paths.ok()) << paths.error().Message();
  EXPECT_EQ(*paths, std::vector<std::string>{dir_ + "/model/a.dorv.yaml"});

  std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir_ + "/model");
  base::Result<std::vector<std::string>> here = Walk(".");
  std::filesystem::current_path(before);
  ASSERT_TRUE(here.ok()) << here.error().Message();
  EXPECT_EQ(*here, std::vector<std::string>{"a.dorv.yaml"});
}

// However the folder is spelt, each path is what cleaning the folder joined
// with the file's path below it gives.
TEST_F(LoaderTest, PathsAreTheFolderJoinedAndCleaned) {
  writeFile("model/sub/a.dorv.yaml", "");
  std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir_);
  const std::string parent = "../" + std::filesystem::path(dir_).filename().string();
  const std::pair<std::string, std::string> cases[] = {
      {dir_ + "/model/sub/..", "sub/a.dorv.yaml"},
      {dir_ + "//model", "sub/a.dorv.yaml"},
      {dir_ + "/model/.", "sub/a.dorv.yaml"},
      {dir_ + "/model//", "sub/a.dorv.yaml"},
      {"model/sub/..", "sub/a.dorv.yaml"},
      {"./model", "sub/a.dorv.yaml"},
      {"model/", "sub/a.dorv.yaml"},
      {parent + "/model", "sub/a.dorv.yaml"},
      {"model/sub/../..", "model/sub/a.dorv.yaml"},
      {"model/sub", "a.dorv.yaml"},
  };
  for (const auto& [spelling, below] : cases) {
    SCOPED_TRACE(spelling);
    base::Result<std::vector<std::string>> paths = Walk(spelling);
    ASSERT_TRUE(paths.ok()) << paths.error().Message();
    std::string cleaned = (std::filesystem::path(spelling) / below).lexically_normal().string();
    EXPECT_EQ(*paths, std::vector<std::string>{cleaned});
  }
  std::filesystem::current_path(before);
}

TEST_F(LoaderTest, FolderErrors) {
  writeFile("plain.dorv.yaml", "");
  base::Result<std::vector<std::string>> missing = Walk(dir_ + "/nowhere");
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().Message(), "cannot access \"" + dir_ + "/nowhere\": no such file or directory");

  base::Result<std::vector<std::string>> file = Walk(dir_ + "/plain.dorv.yaml");
  ASSERT_FALSE(file.ok());
  EXPECT_EQ(file.error().Message(), "\"" + dir_ + "/plain.dorv.yaml\" is not a directory");
}

TEST_F(LoaderTest, UnreadableSubfolderEndsTheWalk) {
  writeFile("top.dorv.yaml", "");
  writeFile("locked/inner.dorv.yaml", "");
  fs::FaultyFileSystem disk;
  disk.FailOn(fs::FaultyFileSystem::Operation::kWalk, 2, EACCES);  // the root is the first folder listed
  base::Result<std::vector<std::string>> paths = Walk(dir_, disk);
  ASSERT_TRUE(disk.Failed());
  ASSERT_FALSE(paths.ok());
  EXPECT_EQ(paths.error().Message(), "open " + dir_ + "/locked: permission denied");
}

TEST_F(LoaderTest, AFolderThatCannotBeLookedAtCannotBeAccessed) {
  writeFile("top.dorv.yaml", "");
  fs::FaultyFileSystem disk;
  disk.FailOn(fs::FaultyFileSystem::Operation::kTypeOf, 1, EACCES);
  base::Result<std::vector<std::string>> paths = Walk(dir_, disk);
  ASSERT_FALSE(paths.ok());
  EXPECT_EQ(paths.error().Message(), "cannot access \"" + dir_ + "\": permission denied");
}

// A chain of `depth` folders, each named by `length` copies of `letter`, made
// below `parent` one level at a time, as the whole path may be too long to name.
void MakeDeepFolders(int parent, char letter, size_t length, int depth) {
  const std::string name(length, letter);
  int folder = ::dup(parent);
  for (int level = 0; level < depth; ++level) {
    ASSERT_EQ(::mkdirat(folder, name.c_str(), 0700), 0);
    int next = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(next, 0);
    ::close(folder);
    folder = next;
  }
  ::close(folder);
}

// Removes what MakeDeepFolders made, deepest first.
void RemoveDeepFolders(int parent, char letter, size_t length) {
  const std::string name(length, letter);
  int below = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY);
  if (below < 0) return;
  RemoveDeepFolders(below, letter, length);
  ::close(below);
  ::unlinkat(parent, name.c_str(), AT_REMOVEDIR);
}

// Folders are listed in parallel, a level at a time, but the error is the one a
// walk taking one folder after the other meets first: here the deep failure in
// "a..." comes before the shallower one in "b...". A path too long to open fails
// for root too, where permissions would not.
TEST_F(LoaderTest, TheFirstUnreadableFolderInWalkOrderEndsTheWalk) {
  writeFile("top.dorv.yaml", "");
  int root = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(root, 0);
  MakeDeepFolders(root, 'a', 200, 24);  // too long from level 21 on
  MakeDeepFolders(root, 'b', 250, 20);  // too long from level 17 on
  base::Result<std::vector<std::string>> paths = Walk(dir_);
  RemoveDeepFolders(root, 'a', 200);
  RemoveDeepFolders(root, 'b', 250);
  ::close(root);
  ASSERT_FALSE(paths.ok());
  std::string expectedPath = dir_;
  while (expectedPath.size() <= PATH_MAX - 1) expectedPath += "/" + std::string(200, 'a');
  EXPECT_EQ(paths.error().Message(), "open " + expectedPath + ": file name too long");
}

}  // namespace
}  // namespace loader
