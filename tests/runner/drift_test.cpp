#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "runner/engine.h"
#include "runner/scratch_folder.h"
#include "schema/schema.h"

namespace runner {
namespace {

namespace fs = std::filesystem;

class DriftTest : public testing::ScratchFolderTest {
 protected:
  void writeSchemas() { ASSERT_TRUE(schema::Write(dir_ + "/schemas").ok()); }
};

constexpr char kRefresh[] = ". Run `dorv update-schema` to refresh.";

TEST_F(DriftTest, NoSchemasFolderOrAFileNamedSchemasIsNoDrift) {
  EXPECT_FALSE(verifyLocalSchemas(dir_).has_value());
  writeFile("schemas", "not a folder");
  EXPECT_FALSE(verifyLocalSchemas(dir_).has_value());
}

TEST_F(DriftTest, IdenticalSchemasAreNoDrift) {
  writeSchemas();
  EXPECT_FALSE(verifyLocalSchemas(dir_).has_value());
}

TEST_F(DriftTest, DifferingFileIsOneErrorAtThatFile) {
  writeSchemas();
  writeFile("schemas/core/v1.yaml", "changed: true\n");
  std::optional<diag::Diagnostic> drift = verifyLocalSchemas(dir_ + "/./");
  ASSERT_TRUE(drift.has_value());
  EXPECT_EQ(drift->RuleID, "dorv/system/schemas-directory-drift");
  EXPECT_EQ(drift->Severity, diag::Severity::Error);
  EXPECT_EQ(drift->Message,
            std::string("local schemas/ deviates from this binary's schema set: core/v1.yaml: content differs "
                        "from the embedded schema") +
                kRefresh);
  EXPECT_EQ(drift->Location, (diag::Location{dir_ + "/schemas/core/v1.yaml", 0, 0}));
  EXPECT_TRUE(drift->Related.empty());
  EXPECT_EQ(drift->DocumentationURL, "");
}

TEST_F(DriftTest, MissingFileIsNamed) {
  writeSchemas();
  fs::remove(dir_ + "/schemas/given-when-then/v1.yaml");
  std::optional<diag::Diagnostic> drift = verifyLocalSchemas(dir_);
  ASSERT_TRUE(drift.has_value());
  EXPECT_EQ(drift->Message,
            std::string("local schemas/ deviates from this binary's schema set: given-when-then/v1.yaml: expected "
                        "file is missing from the local schemas directory") +
                kRefresh);
  EXPECT_EQ(drift->Location.File, dir_ + "/schemas/given-when-then/v1.yaml");
}

TEST_F(DriftTest, UnreadableFileGivesTheErrorTextAtTheFolder) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  writeSchemas();
  fs::permissions(dir_ + "/schemas/core/v1.yaml", fs::perms::none);
  std::optional<diag::Diagnostic> drift = verifyLocalSchemas(dir_);
  fs::permissions(dir_ + "/schemas/core/v1.yaml", fs::perms::owner_all);
  ASSERT_TRUE(drift.has_value());
  EXPECT_EQ(drift->Message.find("local schemas/"), std::string::npos) << drift->Message;
  EXPECT_FALSE(drift->Message.empty());
  EXPECT_EQ(drift->Location.File, dir_ + "/schemas");
}

}  // namespace
}  // namespace runner
