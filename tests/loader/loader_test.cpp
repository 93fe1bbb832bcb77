#include "loader/loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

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
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  writeFile("top.dorv.yaml", "");
  writeFile("locked/inner.dorv.yaml", "");
  std::filesystem::permissions(dir_ + "/locked", std::filesystem::perms::none);
  base::Result<std::vector<std::string>> paths = Walk(dir_);
  std::filesystem::permissions(dir_ + "/locked", std::filesystem::perms::owner_all);
  ASSERT_FALSE(paths.ok());
  EXPECT_EQ(paths.error().Message(), "open " + dir_ + "/locked: permission denied");
}

}  // namespace
}  // namespace loader
