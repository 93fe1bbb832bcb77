/*
 * Tests VerifyLocalSchemas, which compares a project's schemas folder with the schema set built
 * into the binary and returns either nothing or a single diagnostic. Each test works in a scratch
 * folder dir_ from ScratchFolderTest, writes the full embedded set there with schema::Write where
 * needed, and then changes or breaks it. A FaultyFileSystem passed as a second argument makes a
 * chosen disk operation fail with an errno. An absent folder, a plain file named schemas, or an
 * exact copy gives no diagnostic. A changed or missing file gives one error at that file, and a
 * disk error gives its own text at the folder.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "fs/faulty.h"
#include "runner/engine.h"
#include "runner/scratch_folder.h"
#include "schema/schema.h"

namespace runner {
namespace {

namespace fs = std::filesystem;

class DriftTest : public testing::ScratchFolderTest {
 protected:
  // A failing ASSERT here returns only from this helper, not from the calling test, so the test's
  // own checks still run afterwards.
  void WriteSchemas() { ASSERT_TRUE(schema::Write(dir_ + "/schemas").ok()); }
};

// Every drift message ends with this hint naming the command that rewrites the folder.
constexpr char kRefresh[] = ". Run `dorv update-schema` to refresh.";

// Only a folder can drift; a regular file named schemas is treated the same as no entry at all.
TEST_F(DriftTest, NoSchemasFolderOrAFileNamedSchemasIsNoDrift) {
  EXPECT_FALSE(VerifyLocalSchemas(dir_).has_value());
  writeFile("schemas", "not a folder");
  EXPECT_FALSE(VerifyLocalSchemas(dir_).has_value());
}

TEST_F(DriftTest, IdenticalSchemasAreNoDrift) {
  WriteSchemas();
  EXPECT_FALSE(VerifyLocalSchemas(dir_).has_value());
}

TEST_F(DriftTest, DifferingFileIsOneErrorAtThatFile) {
  WriteSchemas();
  writeFile("schemas/core/v1.yaml", "changed: true\n");
  // The trailing /./ on the project path must not show up in the location; the expected path below
  // is dir_/schemas/core/v1.yaml.
  std::optional<diag::Diagnostic> drift = VerifyLocalSchemas(dir_ + "/./");
  ASSERT_TRUE(drift.has_value());
  EXPECT_EQ(drift->RuleID, "dorv/system/schemas-directory-drift");
  EXPECT_EQ(drift->Severity, diag::Severity::kError);
  EXPECT_EQ(drift->Message,
            std::string("local schemas/ deviates from this binary's schema set: core/v1.yaml: content differs "
                        "from the embedded schema") +
                kRefresh);
  // The file is named with line and column 0, since the finding concerns the file as a whole.
  EXPECT_EQ(drift->Location, (diag::Location{dir_ + "/schemas/core/v1.yaml", 0, 0}));
  EXPECT_TRUE(drift->Related.empty());
  EXPECT_EQ(drift->DocumentationURL, "");
}

TEST_F(DriftTest, MissingFileIsNamed) {
  WriteSchemas();
  // Deleting one file from the written set must be reported as a missing expected file, not as a
  // difference in content.
  fs::remove(dir_ + "/schemas/given-when-then/v1.yaml");
  std::optional<diag::Diagnostic> drift = VerifyLocalSchemas(dir_);
  ASSERT_TRUE(drift.has_value());
  EXPECT_EQ(drift->Message,
            std::string("local schemas/ deviates from this binary's schema set: given-when-then/v1.yaml: expected "
                        "file is missing from the local schemas directory") +
                kRefresh);
  EXPECT_EQ(drift->Location.File, dir_ + "/schemas/given-when-then/v1.yaml");
}

// An error of the disk is no drift of the set: its text stands alone, at the folder.
TEST_F(DriftTest, UnreadableFileGivesTheErrorTextAtTheFolder) {
  WriteSchemas();
  ::fs::FaultyFileSystem disk;
  // A read refused with EACCES must come back as the disk's own error text rather than as a
  // content difference.
  disk.FailOn(::fs::FaultyFileSystem::Operation::kRead, 1, EACCES);
  std::optional<diag::Diagnostic> drift = VerifyLocalSchemas(dir_, disk);
  ASSERT_TRUE(drift.has_value());
  EXPECT_EQ(drift->RuleID, "dorv/system/schemas-directory-drift");
  EXPECT_EQ(drift->Message, "read " + dir_ + "/schemas/core/v1.yaml: permission denied");
  // The location is the schemas folder, not the file that failed to read.
  EXPECT_EQ(drift->Location.File, dir_ + "/schemas");
}

// A schemas entry whose kind cannot be found out is not taken for a folder.
TEST_F(DriftTest, ASchemasFolderThatCannotBeLookedAtIsNoDrift) {
  WriteSchemas();
  writeFile("schemas/core/v1.yaml", "changed: true\n");
  ::fs::FaultyFileSystem disk;
  // When the kind of the schemas entry cannot be determined, the folder is not compared, so even
  // the changed core/v1.yaml gives no diagnostic. Failed confirms the injected fault was actually
  // hit, so the empty result is not a pass by chance.
  disk.FailOn(::fs::FaultyFileSystem::Operation::kTypeOf, 1, EACCES);
  EXPECT_FALSE(VerifyLocalSchemas(dir_, disk).has_value());
  EXPECT_TRUE(disk.Failed());
}

}  // namespace
}  // namespace runner
