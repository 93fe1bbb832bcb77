/*
 * Checks the embedded schema set. schema::Files lists three files in path order, and their bytes
 * must match the copies under src/schema in the source tree named by DORV_SOURCE_DIR.
 * schema::Extensions must give every folder except core, with the same bytes as Files, and each
 * built-in file must carry revision 1.0.0.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "schema/schema.h"
#include "schema/scratch.h"

namespace {

TEST(Files, ListsTheThreeSchemasInPathOrder) {
  std::vector<schema::File> files = schema::Files();
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0].Path, "core/v1.yaml");
  EXPECT_EQ(files[1].Path, "domain-storytelling/v1.yaml");
  EXPECT_EQ(files[2].Path, "given-when-then/v1.yaml");
  // core sorts first by path, so files[0] must hold exactly the bytes of schema::Core.
  EXPECT_EQ(files[0].Bytes, schema::Core());
}

TEST(Files, AreTheRepositorySchemaFilesByteForByte) {
  const char* source = std::getenv("DORV_SOURCE_DIR");
  ASSERT_NE(source, nullptr) << "DORV_SOURCE_DIR is set by ctest";
  for (const schema::File& file : schema::Files()) {
    std::string onDisk = schema_test::ReadText(std::string(source) + "/src/schema/" + file.Path);
    // An empty read means the file was missing or unreadable, which would make the byte comparison
    // below meaningless.
    ASSERT_FALSE(onDisk.empty()) << file.Path;
    EXPECT_TRUE(onDisk == file.Bytes) << file.Path << " differs from its embedded copy";
  }
}

TEST(Extensions, AreTheFoldersOtherThanCoreInNameOrder) {
  auto extensions = schema::Extensions();
  ASSERT_TRUE(extensions.ok()) << extensions.error().Message();
  ASSERT_EQ(extensions->size(), 2u);
  EXPECT_EQ((*extensions)[0].Name, "domain-storytelling");
  EXPECT_EQ((*extensions)[1].Name, "given-when-then");
  std::vector<schema::File> files = schema::Files();
  // Extensions keep the order of Files with core left out, so extension 0 pairs with files[1] and
  // extension 1 with files[2].
  EXPECT_EQ((*extensions)[0].Bytes, files[1].Bytes);
  EXPECT_EQ((*extensions)[1].Bytes, files[2].Bytes);
}

TEST(Revision, OfEveryBuiltInSchemaIsValid) {
  for (const schema::File& file : schema::Files()) {
    auto revision = schema::Revision(file.Bytes);
    ASSERT_TRUE(revision.ok()) << file.Path << ": " << revision.error().Message();
    EXPECT_EQ(*revision, "1.0.0") << file.Path;
  }
}

}  // namespace
