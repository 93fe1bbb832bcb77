// Findings share the texts they repeat (their file's path, their identifier,
// their link): they stay whole after the run, the files and the rules they came
// from are gone.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "runner/runner.h"
#include "runner/scratch_folder.h"

namespace runner {
namespace {

using FindingsTest = testing::ScratchFolderTest;

// Three unknown fields in one file (the parser's), and two domains without
// bounded contexts in another (a rule's, run only when the first file is gone).
constexpr char kUnknownFields[] =
    "apiVersion: schemas.dorv.dev/core/v1\nkind: domain\nname: library\nmetadata:\n  colour: red\n  size: 3\n  "
    "shape: round\n";
constexpr char kTwoDomains[] =
    "apiVersion: schemas.dorv.dev/core/v1\nkind: domain\nname: library\n---\n"
    "apiVersion: schemas.dorv.dev/core/v1\nkind: domain\nname: archive\n";

// What a finding reads as, copied out as plain texts.
std::vector<std::string> Read(const std::vector<diag::Diagnostic>& list) {
  std::vector<std::string> out;
  for (const diag::Diagnostic& d : list) {
    out.push_back(d.RuleID.str() + " " + d.Location.File.str() + ":" + std::to_string(d.Location.Line) + " " +
                  d.Message + " " + d.DocumentationURL.str());
  }
  return out;
}

// The distinct places the texts of the findings are kept in.
size_t DistinctStores(const std::vector<diag::Diagnostic>& list, const diag::SharedText diag::Diagnostic::*text) {
  std::set<const char*> stores;
  for (const diag::Diagnostic& d : list) stores.insert((d.*text).data());
  return stores.size();
}
std::set<const char*> FileStores(const std::vector<diag::Diagnostic>& list) {
  std::set<const char*> stores;
  for (const diag::Diagnostic& d : list) stores.insert(d.Location.File.data());
  return stores;
}

TEST_F(FindingsTest, TheFindingsOfOneFileAndOneRuleShareTheirTexts) {
  writeFile("library.dorv.yaml", kUnknownFields);
  base::Result<Outcome> parsed = RunWithModel(Context{}, dir_);
  ASSERT_TRUE(parsed.ok()) << parsed.error().Message();
  ASSERT_EQ(parsed->Diagnostics.size(), 3u);
  EXPECT_EQ(FileStores(parsed->Diagnostics), std::set<const char*>{parsed->Files()[0].Path().data()});
  EXPECT_EQ(DistinctStores(parsed->Diagnostics, &diag::Diagnostic::RuleID), 1u);
  EXPECT_EQ(DistinctStores(parsed->Diagnostics, &diag::Diagnostic::DocumentationURL), 1u);

  writeFile("library.dorv.yaml", kTwoDomains);
  base::Result<Outcome> checked = RunWithModel(Context{}, dir_);
  ASSERT_TRUE(checked.ok()) << checked.error().Message();
  ASSERT_EQ(checked->Diagnostics.size(), 2u);
  EXPECT_EQ(checked->Diagnostics[0].RuleID, "dorv/modeling/domain-without-bounded-context");
  EXPECT_EQ(FileStores(checked->Diagnostics).size(), 1u);
  EXPECT_EQ(DistinctStores(checked->Diagnostics, &diag::Diagnostic::RuleID), 1u);
  EXPECT_EQ(DistinctStores(checked->Diagnostics, &diag::Diagnostic::DocumentationURL), 1u);
}

TEST_F(FindingsTest, FindingsOutliveTheOutcomeTheyCameFrom) {
  writeFile("library.dorv.yaml", kUnknownFields);
  std::vector<diag::Diagnostic> findings;
  std::vector<std::string> expected;
  {
    base::Result<Outcome> outcome = RunWithModel(Context{}, dir_);
    ASSERT_TRUE(outcome.ok()) << outcome.error().Message();
    expected = Read(outcome->Diagnostics);
    findings = std::move(outcome->Diagnostics);
  }
  EXPECT_EQ(Read(findings), expected);
  ASSERT_EQ(findings.size(), 3u);
  EXPECT_EQ(findings[0].Location.File, dir_ + "/library.dorv.yaml");
  EXPECT_EQ(findings[0].Message, "unknown field \"colour\"");
}

// Run keeps its files until the next Run, which frees them: the first run's
// findings must not lean on them.
TEST_F(FindingsTest, FindingsOfARunOutliveTheNextRun) {
  writeFile("first/library.dorv.yaml", kUnknownFields);
  writeFile("second/library.dorv.yaml", kTwoDomains);
  base::Result<std::vector<diag::Diagnostic>> first = runner::Run(Context{}, dir_ + "/first");
  ASSERT_TRUE(first.ok()) << first.error().Message();
  std::vector<std::string> expected = Read(*first);
  base::Result<std::vector<diag::Diagnostic>> second = runner::Run(Context{}, dir_ + "/second");
  ASSERT_TRUE(second.ok()) << second.error().Message();
  base::Result<std::vector<diag::Diagnostic>> third = runner::Run(Context{}, dir_ + "/second");
  ASSERT_TRUE(third.ok());
  EXPECT_EQ(Read(*first), expected);
  EXPECT_EQ((*first)[2].Location.File, dir_ + "/first/library.dorv.yaml");
  EXPECT_EQ((*first)[2].DocumentationURL, "https://dorv.dev/reference/linter-rules/#structure-unknown-field");
  EXPECT_EQ(Read(*second), Read(*third));
}

}  // namespace
}  // namespace runner
