// add-schema and update-schema on a disk that fails: every change either
// happens whole or leaves the working folder exactly as it was. The failures come
// from the fault-injecting file system, so they happen even when tests run as root.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "fs/faulty.h"
#include "schema/commands.h"
#include "schema/schema.h"
#include "schema/scratch.h"

namespace {

using fs::FaultyFileSystem;
using schema_test::ReadText;
using schema_test::ScratchFolder;
using schema_test::WriteText;
using Tree = std::map<std::string, std::string>;

// Every entry below `root` with what it holds: a file's bytes, a link's target.
Tree Snapshot(const std::string& root) {
  Tree tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string relative = std::filesystem::relative(entry.path(), root).string();
    if (entry.is_symlink())
      tree[relative] = "link to " + std::filesystem::read_symlink(entry.path()).string();
    else if (entry.is_directory())
      tree[relative] = "folder";
    else
      tree[relative] = "file " + ReadText(entry.path().string());
  }
  return tree;
}

// A schemas folder that update-schema must replace: an edited core schema of the
// same revision, an extra file and a link that must stay a link to what it names.
void OldSchemas(const ScratchFolder& scratch) {
  ASSERT_TRUE(schema::AddSchema(scratch.path()).ok());
  WriteText(scratch / "schemas/core/v1.yaml", std::string(schema::Core()) + "# my note\n");
  WriteText(scratch / "schemas/notes.txt", "notes\n");
  WriteText(scratch / "outside.txt", "outside\n");
  std::filesystem::create_symlink(scratch / "outside.txt", scratch / "schemas/link");
}

// Fails the first, second, ... change to the disk until update-schema gets
// through; each failed run must leave every file as it was.
TEST(UpdateSchemaFaults, AFailureAtAnyStepLeavesTheOldFolderWholeAndNoTemporaryFolder) {
  for (int step = 1;; ++step) {
    SCOPED_TRACE("failing change " + std::to_string(step));
    ScratchFolder scratch;
    OldSchemas(scratch);
    const Tree before = Snapshot(scratch.path());

    FaultyFileSystem disk;
    disk.FailChange(step, ENOSPC);
    base::StringWriter out;
    base::Status status = schema::UpdateSchema(scratch.path(), out, disk);
    if (!disk.Failed()) {
      ASSERT_TRUE(status.ok()) << status.error().Message();
      EXPECT_TRUE(schema::Verify(scratch / "schemas").ok());
      EXPECT_EQ(Snapshot(scratch.path()).size(), 8u) << "the set, its three folders and outside.txt";
      EXPECT_GT(step, 5);
      break;
    }
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().Message().find("no space left on device"), std::string::npos) << status.error().Message();
    Tree after = Snapshot(scratch.path());
    // Only removing the old set once the new one is in place comes after the swap:
    // then the new set stands and the old one is what is left over.
    if (schema::Verify(scratch / "schemas").ok()) {
      EXPECT_NE(status.error().Message().find(".schemas.old-"), std::string::npos) << status.error().Message();
      continue;
    }
    EXPECT_EQ(after, before);
  }
}

TEST(AddSchemaFaults, AFailureAtAnyStepLeavesNothingBehind) {
  for (int step = 1;; ++step) {
    SCOPED_TRACE("failing change " + std::to_string(step));
    ScratchFolder scratch;
    FaultyFileSystem disk;
    disk.FailChange(step, ENOSPC);
    base::Status status = schema::AddSchema(scratch.path(), disk);
    if (!disk.Failed()) {
      ASSERT_TRUE(status.ok()) << status.error().Message();
      EXPECT_TRUE(schema::Verify(scratch / "schemas").ok());
      EXPECT_GT(step, 3);
      break;
    }
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(Snapshot(scratch.path()), Tree{});
  }
}

// One chosen failure: add-schema says what failed and leaves nothing behind.
TEST(AddSchemaFaults, AFailureSaysWhatFailedAndLeavesNothing) {
  using Operation = FaultyFileSystem::Operation;
  struct Case {
    FaultyFileSystem::Operation Operation;
    int Nth;
    int Error;
    std::vector<std::string> Said;  // parts of the message, given the scratch folder
  };
  ScratchFolder scratch;
  const Case cases[] = {
      // A disk that fills up while a schema file is written leaves no truncated file.
      {Operation::kWriteFileAt, 2, ENOSPC, {"domain-storytelling/v1.yaml.tmp.", ": no space left on device"}},
      // What stands at schemas/ cannot be found out.
      {Operation::kTypeOf, 1, EACCES, {"lstat " + (scratch / "schemas") + ": permission denied"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Said.front());
    FaultyFileSystem disk;
    disk.FailOn(c.Operation, c.Nth, c.Error);
    base::Status status = schema::AddSchema(scratch.path(), disk);
    ASSERT_FALSE(status.ok());
    for (const std::string& part : c.Said) {
      EXPECT_NE(status.error().Message().find(part), std::string::npos) << status.error().Message();
    }
    EXPECT_EQ(Snapshot(scratch.path()), Tree{});
  }
}

TEST(UpdateSchemaFaults, AnUnreadableFolderFailsBeforeAnythingChanges) {
  ScratchFolder scratch;
  OldSchemas(scratch);
  const Tree before = Snapshot(scratch.path());
  FaultyFileSystem disk;
  disk.FailOn(FaultyFileSystem::Operation::kWalk, 1, EACCES);
  base::StringWriter out;
  base::Status status = schema::UpdateSchema(scratch.path(), out, disk);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().Message(), "open " + (scratch / "schemas") + ": permission denied");
  EXPECT_EQ(Snapshot(scratch.path()), before);
}

// A schema that cannot be read is an error of the disk, not drift of the set.
TEST(VerifyFaults, AnUnreadableSchemaComesBackAsTheDisksError) {
  ScratchFolder scratch;
  ASSERT_TRUE(schema::AddSchema(scratch.path()).ok());
  FaultyFileSystem disk;
  disk.FailOn(FaultyFileSystem::Operation::kRead, 1, EIO);
  base::Status status = schema::Verify(scratch / "schemas", disk);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().As<schema::VerifyError>(), nullptr);
  EXPECT_EQ(status.error().Message(), "read " + (scratch / "schemas/core/v1.yaml") + ": input/output error");
}

}  // namespace
