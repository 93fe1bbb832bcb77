// The output folder: when it may be used, what --force clears, what is written
// where and with which modes, and that nothing outside it is touched.
#include "docgen/write.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "schema/scratch.h"

namespace {

using schema_test::ModeOf;
using schema_test::ReadText;
using schema_test::ScratchFolder;
using schema_test::UmaskGuard;
using schema_test::WriteText;
using Names = std::vector<std::string>;

// Every path below the folder, links not followed, sorted.
Names Tree(const std::string& folder) {
  Names names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    names.push_back(std::filesystem::relative(entry.path(), folder).string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

const std::vector<docgen::Page> kPages = {
    {"README.md", "# Model\n"},
    {"domain_a/README.md", "# a\n"},
    {"domain_a/bounded-context_b/aggregate_c/command_d.md", "# d\n"},
};

TEST(Write, CreatesAMissingOutputFolderWithItsPages) {
  UmaskGuard umask(022);
  ScratchFolder scratch;
  const std::string output = scratch / "docs/site";
  ASSERT_TRUE(docgen::Write(kPages, output, false).ok());
  EXPECT_EQ(Tree(output),
            (Names{"README.md", "domain_a", "domain_a/README.md", "domain_a/bounded-context_b",
                   "domain_a/bounded-context_b/aggregate_c", "domain_a/bounded-context_b/aggregate_c/command_d.md"}));
  EXPECT_EQ(ReadText(output + "/domain_a/bounded-context_b/aggregate_c/command_d.md"), "# d\n");
  EXPECT_EQ(ModeOf(output), 0755u);
  EXPECT_EQ(ModeOf(output + "/domain_a/bounded-context_b"), 0755u);
  EXPECT_EQ(ModeOf(output + "/README.md"), 0644u);
}

TEST(Write, UsesAnEmptyFolderAsItIs) {
  ScratchFolder scratch;
  ASSERT_TRUE(docgen::Write(kPages, scratch.path(), false).ok());
  EXPECT_EQ(ReadText(scratch / "README.md"), "# Model\n");
}

TEST(Write, RefusesAFolderWithAnyEntryUnlessForced) {
  ScratchFolder scratch;
  WriteText(scratch / ".keep", "mine");
  base::Status status = docgen::Write(kPages, scratch.path(), false);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().Message(),
            "output directory \"" + scratch.path() + "\" is not empty; use --force to clear it first");
  EXPECT_EQ(Tree(scratch.path()), Names{".keep"});
  EXPECT_EQ(ReadText(scratch / ".keep"), "mine");
}

TEST(Write, ForceClearsEveryEntryButNeverFollowsALink) {
  ScratchFolder scratch;
  const std::string output = scratch / "out";
  const std::string outside = scratch / "outside";
  WriteText(outside + "/keep.txt", "outside");
  WriteText(output + "/old/deep/page.md", "old");
  WriteText(output + "/README.md", "stale");
  WriteText(output + "/.hidden", "x");
  std::filesystem::create_symlink(outside, output + "/linked-folder");
  std::filesystem::create_symlink(outside + "/keep.txt", output + "/linked-file");

  ASSERT_TRUE(docgen::Write(kPages, output, true).ok());
  EXPECT_EQ(Tree(output),
            (Names{"README.md", "domain_a", "domain_a/README.md", "domain_a/bounded-context_b",
                   "domain_a/bounded-context_b/aggregate_c", "domain_a/bounded-context_b/aggregate_c/command_d.md"}));
  EXPECT_EQ(ReadText(output + "/README.md"), "# Model\n");
  EXPECT_EQ(Tree(outside), Names{"keep.txt"});
  EXPECT_EQ(ReadText(outside + "/keep.txt"), "outside");
}

TEST(Write, TheOutputFolderMayItselfBeALink) {
  ScratchFolder scratch;
  WriteText(scratch / "real/old.md", "old");
  std::filesystem::create_symlink(scratch / "real", scratch / "docs");
  ASSERT_TRUE(docgen::Write(kPages, scratch / "docs", true).ok());
  EXPECT_TRUE(std::filesystem::is_symlink(scratch / "docs"));
  EXPECT_EQ(ReadText(scratch / "real/README.md"), "# Model\n");
  EXPECT_FALSE(std::filesystem::exists(scratch / "real/old.md"));
}

TEST(Write, FailuresComeBackAsTheFileSystemReportsThem) {
  ScratchFolder scratch;
  WriteText(scratch / "file", "not a folder");
  base::Status status = docgen::Write(kPages, scratch / "file", true);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().Message(), "open " + (scratch / "file") + ": not a directory");
  EXPECT_EQ(ReadText(scratch / "file"), "not a folder");

  // Pages written before a failure stay.
  const std::vector<docgen::Page> clash = {{"a.md", "a"}, {"a.md/b.md", "b"}};
  status = docgen::Write(clash, scratch / "clash", false);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(ReadText(scratch / "clash/a.md"), "a");
}

TEST(Write, AnEmptyOutputPathIsRefusedRatherThanTakenAsTheCurrentFolder) {
  base::Status status = docgen::Write(kPages, "", true);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().Message(), "invalid output directory \"\": the path is empty");
}

TEST(SparesModelFiles, RefusesAnOutputFolderThatHoldsAModelFile) {
  ScratchFolder scratch;
  WriteText(scratch / "project/model/m.dorv.yaml", "");
  WriteText(scratch / "project/model/docs/d.dorv.yaml", "");
  WriteText(scratch / "project/docs/x.md", "");
  std::filesystem::create_symlink(scratch / "project", scratch / "alias");
  const std::string model = scratch / "project/model";
  const std::vector<std::string> files = {model + "/m.dorv.yaml", model + "/docs/d.dorv.yaml"};
  struct Case {
    std::string output, file;
  };
  const Case refused[] = {
      {model, files[0]},
      {scratch / "project", files[0]},
      {scratch / "alias/model/../model", files[0]},
      {scratch.path(), files[0]},
      {"/", files[0]},
      {model + "/docs", files[1]},
  };
  for (const Case& c : refused) {
    base::Status status = docgen::SparesModelFiles(c.output, files);
    ASSERT_FALSE(status.ok()) << c.output;
    EXPECT_EQ(status.error().Message(),
              "output directory \"" + c.output + "\" holds the model file \"" + c.file + "\"; refusing to clear it");
  }
  EXPECT_TRUE(docgen::SparesModelFiles(scratch / "project/docs", files).ok());
  EXPECT_TRUE(docgen::SparesModelFiles(model + "/doc", files).ok());
  EXPECT_TRUE(docgen::SparesModelFiles(scratch / "missing", files).ok());
  // A relative file is judged from the current folder.
  EXPECT_FALSE(docgen::SparesModelFiles(".", {"m.dorv.yaml"}).ok());
}

}  // namespace
