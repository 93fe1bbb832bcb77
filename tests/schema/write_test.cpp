/*
 * Tests schema::Write, which creates the schemas folder and its parents and writes every embedded
 * file into it. The checks cover modes under an empty umask, byte-exact content, truncation of a
 * longer existing file, refusal to write through file or folder links, and the error when the
 * target path is a regular file.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "schema/schema.h"
#include "schema/scratch.h"

namespace {

using schema_test::ModeOf;
using schema_test::ReadText;
using schema_test::ScratchFolder;
using schema_test::UmaskGuard;
using schema_test::WriteText;

// Every entry below a folder, as "path mode" lines in walk order.
std::string Listing(const std::string& root) {
  // The lines are sorted after the walk, so the result does not depend on the order the iterator
  // visits entries.
  std::vector<std::string> lines;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    char mode[8];
    // ModeOf uses lstat and keeps only the permission bits, printed as four octal digits, e.g.
    // 0644.
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(ModeOf(entry.path().string())));
    lines.push_back(std::filesystem::relative(entry.path(), root).string() + " " + mode);
  }
  std::sort(lines.begin(), lines.end());
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

TEST(Write, CreatesFoldersAndFilesWithTheirModesAndBytes) {
  // With no umask at all the modes are exactly the ones asked for.
  UmaskGuard umask(0);
  ScratchFolder scratch;
  const std::string dir = scratch / "deep/er/schemas";
  ASSERT_TRUE(schema::Write(dir).ok());

  // Parent folders created on the way must also get 0755, not only the schemas folder itself.
  EXPECT_EQ(ModeOf(scratch / "deep"), 0755u);
  EXPECT_EQ(ModeOf(dir), 0755u);
  EXPECT_EQ(Listing(dir),
            "core 0755\n"
            "core/v1.yaml 0644\n"
            "domain-storytelling 0755\n"
            "domain-storytelling/v1.yaml 0644\n"
            "given-when-then 0755\n"
            "given-when-then/v1.yaml 0644\n");
  for (const schema::File& file : schema::Files()) {
    EXPECT_TRUE(ReadText(dir + "/" + file.Path) == file.Bytes) << file.Path;
  }
}

TEST(Write, TruncatesExistingFiles) {
  ScratchFolder scratch;
  // The old file is 4096 bytes longer than the core schema; after Write it must hold exactly the
  // core bytes, with no leftover tail.
  WriteText(scratch / "core/v1.yaml", std::string(schema::Core()) + std::string(4096, '#'));
  ASSERT_TRUE(schema::Write(scratch.path()).ok());
  EXPECT_TRUE(ReadText(scratch / "core/v1.yaml") == schema::Core());
}

TEST(Write, NeverWritesThroughALink) {
  ScratchFolder scratch;
  WriteText(scratch / "precious.txt", "keep me\n");
  std::filesystem::create_directories(scratch / "schemas/core");
  std::filesystem::create_symlink(scratch / "precious.txt", scratch / "schemas/core/v1.yaml");

  // A link in place of core/v1.yaml makes Write fail at open with the too-many-links error, and
  // the link's target keeps its text.
  base::Status status = schema::Write(scratch / "schemas");
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().Message(),
            "open " + (scratch / "schemas/core/v1.yaml") + ": too many levels of symbolic links");
  EXPECT_EQ(ReadText(scratch / "precious.txt"), "keep me\n");

  std::filesystem::remove_all(scratch / "schemas");
  std::filesystem::create_directories(scratch / "schemas");
  std::filesystem::create_directories(scratch / "outside");
  // A link to a folder in place of core must also fail and leave the folder it points to empty.
  std::filesystem::create_directory_symlink(scratch / "outside", scratch / "schemas/core");
  EXPECT_FALSE(schema::Write(scratch / "schemas").ok());
  EXPECT_TRUE(std::filesystem::is_empty(scratch / "outside"));
}

TEST(Write, FailsWhenTheFolderIsAFile) {
  ScratchFolder scratch;
  WriteText(scratch / "schemas", "");
  base::Status status = schema::Write(scratch / "schemas");
  ASSERT_FALSE(status.ok());
  // The error comes from mkdir and names the path that is a regular file.
  EXPECT_EQ(status.error().Message(), "mkdir " + (scratch / "schemas") + ": not a directory");
}

}  // namespace
