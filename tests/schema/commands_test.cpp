/*
 * Tests the add-schema and update-schema commands on a scratch folder, with schema::Verify
 * checking that schemas/ matches the built-in set afterwards. AddSchema writes the set once and
 * refuses anything that already stands at schemas/, including a dangling link. UpdateSchema needs
 * an existing directory and leaves a matching set alone. It rewrites edited, older or missing
 * schemas and removes extras. It refuses a newer or invalid local revision and then changes
 * nothing. Links are removed as links, a linked schemas folder becomes a real one, and FIFOs are
 * never opened.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "schema/commands.h"
#include "schema/schema.h"
#include "schema/scratch.h"

namespace {

using schema_test::ReadText;
using schema_test::ScratchFolder;
using schema_test::WriteText;

// Returns the built-in core schema with its revision line rewritten. For example, "1.0.1" gives
// the same text with x-dorv-schema-revision: "1.0.1". The EXPECT_NE fails the test when the core
// schema states its revision in any other form.
std::string WithCoreRevision(const std::string& revision) {
  std::string core(schema::Core());
  const std::string line = "x-dorv-schema-revision: \"1.0.0\"";
  size_t at = core.find(line);
  EXPECT_NE(at, std::string::npos) << "the core schema states its revision as " << line;
  core.replace(at, line.size(), "x-dorv-schema-revision: \"" + revision + "\"");
  return core;
}

class SchemaCommandTest : public ::testing::Test {
 protected:
  std::string Schemas() const { return scratch_ / "schemas"; }
  std::string At(const std::string& relative) const { return Schemas() + "/" + relative; }
  void Add() { ASSERT_TRUE(schema::AddSchema(scratch_.path()).ok()); }

  // update-schema's error text, or "ok: " and what it printed.
  std::string Update() {
    base::StringWriter out;
    base::Status status = schema::UpdateSchema(scratch_.path(), out);
    // Both outcomes become one string, so each case is a single EXPECT_EQ against the text
    // expected.
    return status.ok() ? "ok: " + out.Text() : status.error().Message();
  }

  ScratchFolder scratch_;
};

const std::string kUpToDate = "ok: schemas/ is up to date - nothing to update.\n";
// Only the prefix. Update returns "ok: " followed by the printed text, so comparing equal to this
// means that a successful replacing run printed nothing.
const std::string kUpdated = "ok: ";

// The error texts below start with '"' as a char: g++ 12 gives a false -Wrestrict on
// a literal + a temporary string.
TEST_F(SchemaCommandTest, AddWritesTheSetOnceAndThenRefuses) {
  Add();
  // A fresh add must match the built-in set exactly.
  EXPECT_TRUE(schema::Verify(Schemas()).ok());

  base::Status again = schema::AddSchema(scratch_.path());
  ASSERT_FALSE(again.ok());
  // The second add fails, names the folder in quotes and points to update-schema.
  EXPECT_EQ(again.error().Message(), '"' + Schemas() + "\" already exists; run update-schema to refresh it");
}

TEST_F(SchemaCommandTest, AddRefusesAnythingNamedSchemas) {
  // A regular file at schemas/ is refused, and its content stays "mine".
  WriteText(Schemas(), "mine\n");
  base::Status status = schema::AddSchema(scratch_.path());
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().Message(), '"' + Schemas() + "\" exists but is not a directory");
  EXPECT_EQ(ReadText(Schemas()), "mine\n");

  // A dangling link exists too: add-schema must not create its target.
  std::filesystem::remove(Schemas());
  // The link names scratch/nowhere, which does not exist. The same not-a-directory error is
  // expected, and the check below shows the target was not created.
  std::filesystem::create_symlink(scratch_ / "nowhere", Schemas());
  status = schema::AddSchema(scratch_.path());
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().Message(), '"' + Schemas() + "\" exists but is not a directory");
  EXPECT_FALSE(std::filesystem::exists(scratch_ / "nowhere"));
}

TEST_F(SchemaCommandTest, UpdateNeedsAnExistingFolder) {
  // With nothing at schemas/ the error points to add-schema. An empty regular file there gives the
  // not-a-directory error instead.
  EXPECT_EQ(Update(), '"' + Schemas() + "\" does not exist; run add-schema to create it");
  WriteText(Schemas(), "");
  EXPECT_EQ(Update(), '"' + Schemas() + "\" exists but is not a directory");
}

TEST_F(SchemaCommandTest, UpdateLeavesAnUnchangedFolderAlone) {
  Add();
  EXPECT_EQ(Update(), kUpToDate);
}

TEST_F(SchemaCommandTest, UpdateReplacesAnEditedSchemaOfTheSameRevision) {
  Add();
  // The revision is the same but a comment line is added. The content differs, so update rewrites
  // the file.
  WriteText(At("core/v1.yaml"), WithCoreRevision("1.0.0") + "# my note\n");
  EXPECT_EQ(Update(), kUpdated);
  EXPECT_TRUE(schema::Verify(Schemas()).ok());
}

TEST_F(SchemaCommandTest, UpdateReplacesAnOlderSchema) {
  Add();
  // Revision 0.9.12 is older than 1.0.0, so the schema is replaced.
  WriteText(At("given-when-then/v1.yaml"), "x-dorv-schema-revision: 0.9.12\n");
  EXPECT_EQ(Update(), kUpdated);
  EXPECT_TRUE(schema::Verify(Schemas()).ok());
}

TEST_F(SchemaCommandTest, UpdateRefusesANewerLocalRevisionAndChangesNothing) {
  Add();
  std::filesystem::remove(At("domain-storytelling/v1.yaml"));
  WriteText(At("extra.txt"), "notes\n");
  // With a newer core revision, the missing schema and the extra file must also stay as they are,
  // so the refusal comes before any change to the folder.
  WriteText(At("core/v1.yaml"), WithCoreRevision("1.0.1"));
  EXPECT_EQ(Update(),
            "local schema \"core/v1.yaml\" has revision 1.0.1, which is newer than this binary's 1.0.0; "
            "install a newer dorv to update");
  EXPECT_EQ(ReadText(At("core/v1.yaml")), WithCoreRevision("1.0.1"));
  EXPECT_EQ(ReadText(At("extra.txt")), "notes\n");
  EXPECT_FALSE(std::filesystem::exists(At("domain-storytelling/v1.yaml")));

  WriteText(At("core/v1.yaml"), WithCoreRevision("1.10.0"));
  EXPECT_NE(Update().find("has revision 1.10.0, which is newer"), std::string::npos);
}

TEST_F(SchemaCommandTest, UpdateRefusesAnInvalidLocalRevision) {
  Add();
  WriteText(At("core/v1.yaml"), WithCoreRevision("1.0"));
  // "1.0" has no patch part. The next two cases are a schema with no revision key and YAML that
  // does not parse, and the broken file is left untouched.
  EXPECT_EQ(Update(), "local \"core/v1.yaml\": schema revision \"1.0\" is not a SemVer (MAJOR.MINOR.PATCH)");
  WriteText(At("core/v1.yaml"), "description: no revision here\n");
  EXPECT_EQ(Update(), "local \"core/v1.yaml\": schema YAML is missing x-dorv-schema-revision");
  WriteText(At("core/v1.yaml"), "key: [unclosed\n");
  EXPECT_EQ(Update().rfind("local \"core/v1.yaml\": yaml: line ", 0), 0u);
  EXPECT_EQ(ReadText(At("core/v1.yaml")), "key: [unclosed\n");
}

TEST_F(SchemaCommandTest, UpdateRewritesAMissingSchemaAndRemovesExtras) {
  Add();
  // A deleted schema is written again. In the second pass, a loose file and a subfolder holding
  // only a hidden file are both removed.
  std::filesystem::remove(At("given-when-then/v1.yaml"));
  EXPECT_EQ(Update(), kUpdated);
  EXPECT_TRUE(schema::Verify(Schemas()).ok());

  WriteText(At("notes.txt"), "scratch\n");
  WriteText(At("drafts/.hidden"), "");
  EXPECT_EQ(Update(), kUpdated);
  EXPECT_TRUE(schema::Verify(Schemas()).ok());
  EXPECT_FALSE(std::filesystem::exists(At("notes.txt")));
  EXPECT_FALSE(std::filesystem::exists(At("drafts")));
}

TEST_F(SchemaCommandTest, UpdateRewritesWhenAFolderStandsWhereAFileBelongs) {
  Add();
  std::filesystem::remove_all(At("core"));
  // A regular file named core stands where the core folder belongs, and update restores the
  // folder.
  WriteText(At("core"), "not a folder\n");
  EXPECT_EQ(Update(), kUpdated);
  EXPECT_TRUE(schema::Verify(Schemas()).ok());
}

// Removing the old folder must remove links as links and never touch what they point to.
TEST_F(SchemaCommandTest, UpdateRemovesLinksWithoutFollowingThem) {
  Add();
  WriteText(scratch_ / "outside/keep.txt", "keep\n");
  WriteText(scratch_ / "outside.yaml", std::string(schema::Core()));
  std::filesystem::create_directory_symlink(scratch_ / "outside", At("linked-folder"));
  std::filesystem::remove(At("core/v1.yaml"));
  // The link's target has the same bytes as the core schema, so after update the test checks that
  // the file is no longer a link, not just its content.
  std::filesystem::create_symlink(scratch_ / "outside.yaml", At("core/v1.yaml"));

  EXPECT_EQ(Update(), kUpdated);
  EXPECT_TRUE(schema::Verify(Schemas()).ok());
  EXPECT_EQ(ReadText(scratch_ / "outside/keep.txt"), "keep\n");
  EXPECT_TRUE(ReadText(scratch_ / "outside.yaml") == schema::Core());
  EXPECT_FALSE(std::filesystem::is_symlink(At("core/v1.yaml")));
}

TEST_F(SchemaCommandTest, UpdateReplacesALinkedSchemasFolderWithARealOne) {
  std::filesystem::create_directories(scratch_ / "shared");
  ASSERT_TRUE(schema::Write(scratch_ / "shared").ok());
  WriteText(scratch_ / "shared/extra.txt", "mine\n");
  // schemas/ is a link to a folder that holds a full set plus an extra file. Update must replace
  // the link and leave that folder and its extra file as they were.
  std::filesystem::create_directory_symlink(scratch_ / "shared", Schemas());

  EXPECT_EQ(Update(), kUpdated);
  EXPECT_FALSE(std::filesystem::is_symlink(Schemas()));
  EXPECT_TRUE(schema::Verify(Schemas()).ok());
  EXPECT_EQ(ReadText(scratch_ / "shared/extra.txt"), "mine\n");
}

// A FIFO in the folder must not make update-schema wait for a writer.
TEST_F(SchemaCommandTest, UpdateNeverOpensAFifo) {
  Add();
  std::filesystem::remove(At("core/v1.yaml"));
  // Opening a FIFO for reading blocks until a writer appears, so reading these would hang the
  // test.
  ASSERT_EQ(::mkfifo(At("core/v1.yaml").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo(At("pipe").c_str(), 0644), 0);
  EXPECT_EQ(Update(), kUpdated);
  EXPECT_TRUE(schema::Verify(Schemas()).ok());
}

TEST(SchemasFolder, JoinsWithoutDoublingSlashes) {
  EXPECT_EQ(schema::SchemasFolder("/work/model"), "/work/model/schemas");
  // The root path gives "/schemas", not "//schemas".
  EXPECT_EQ(schema::SchemasFolder("/"), "/schemas");
}

}  // namespace
