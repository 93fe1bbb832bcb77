/*
 * Runs the lint pipeline on scratch folders through RunWithModel, which returns an Outcome holding
 * the read files, the model and the diagnostics, and through Run, which returns only the
 * diagnostics. The tests cover a folder with no model files, a local schemas folder that differs
 * from the built-in set, parse and resolution errors, and a clean run. They also check the sort
 * order of the output and that two runs give the same output. The model keeps views into the
 * files, so an Outcome can only be moved, and a moved one must still read.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <tuple>
#include <type_traits>

#include "rules/catalog.h"
#include "runner/runner.h"
#include "runner/scratch_folder.h"
#include "schema/schema.h"

namespace runner {
namespace {

// One valid core domain document named library. The first test writes it under a name without the
// .dorv.yaml ending, so the loader skips it.
constexpr char kDomain[] = "apiVersion: schemas.dorv.dev/core/v1\nkind: domain\nname: library\n";

using PipelineTest = testing::ScratchFolderTest;

// The model's views point into the files: an Outcome moves as one and is never copied.
static_assert(!std::is_copy_constructible_v<Outcome> && !std::is_copy_assignable_v<Outcome>);
// Moving must stay allowed, because AMovedOutcomeKeepsItsModelReadable moves an Outcome out of its
// Result into a variable declared earlier.
static_assert(std::is_move_constructible_v<Outcome> && std::is_move_assignable_v<Outcome>);

// The link a rule's finding must carry: its catalogue entry's.
std::string CatalogueLink(const std::string& id) {
  // Linear search of the catalogue by ID. The empty string it returns when no rule matches is how
  // the example test tells that a finding is not a rule's.
  for (const auto& rule : rules::Catalog()) {
    if (rule->Meta().ID == id) return rule->Meta().DocumentationURL();
  }
  return "";
}

// The folder holds a valid domain, but only under a name the loader ignores. Both entry points
// must fail with the loader's error instead of returning an outcome with diagnostics.
TEST_F(PipelineTest, NoModelFilesIsTheLoadersErrorWithoutDiagnostics) {
  writeFile("notes.yaml", kDomain);
  base::Result<Outcome> outcome = RunWithModel(Context{}, dir_);
  ASSERT_FALSE(outcome.ok());
  EXPECT_EQ(outcome.error().Message(), "no dorv files found");
  base::Result<std::vector<diag::Diagnostic>> diagnostics = runner::Run(Context{}, dir_);
  ASSERT_FALSE(diagnostics.ok());
  EXPECT_EQ(diagnostics.error().Message(), "no dorv files found");
}

// schema::Write lays down the built-in set, and one file is then changed so the local folder
// drifts. The broken model would give a syntax error if it were read, so a single drift finding
// shows that files are not parsed once drift is found.
TEST_F(PipelineTest, DriftIsTheOnlyFindingAndNothingIsRead) {
  ASSERT_TRUE(schema::Write(dir_ + "/schemas").ok());
  writeFile("schemas/domain-storytelling/v1.yaml", "changed: true\n");
  writeFile("broken.dorv.yaml", "kind: [unclosed\n");
  base::Result<Outcome> outcome = RunWithModel(Context{}, dir_);
  ASSERT_TRUE(outcome.ok()) << outcome.error().Message();
  ASSERT_EQ(outcome->Diagnostics.size(), 1u);
  const diag::Diagnostic& drift = outcome->Diagnostics[0];
  EXPECT_EQ(drift.RuleID, "dorv/system/schemas-directory-drift");
  EXPECT_EQ(drift.Location, (diag::Location{dir_ + "/schemas/domain-storytelling/v1.yaml", 0, 0}));
  EXPECT_EQ(drift.DocumentationURL, "https://dorv.dev/reference/linter-rules/#system-schemas-directory-drift");
  EXPECT_FALSE(outcome->Model().has_value());
  EXPECT_TRUE(outcome->Files().empty());
}

// A plain file named schemas is not the schemas folder, so no drift check applies and the model is
// built. The domain's root file is compared with the path of the one loaded file.
TEST_F(PipelineTest, FileNamedSchemasIsNoDriftAndTheModelPointsIntoTheFiles) {
  writeFile("schemas", "a file, not the schemas folder");
  writeFile("library.dorv.yaml", kDomain);
  base::Result<Outcome> outcome = RunWithModel(Context{}, dir_);
  ASSERT_TRUE(outcome.ok()) << outcome.error().Message();
  ASSERT_TRUE(outcome->Model().has_value());
  ASSERT_EQ(outcome->Files().size(), 1u);
  auto domain = outcome->Model()->LookupDomain("library");
  ASSERT_TRUE(domain.has_value());
  EXPECT_EQ(domain->Root().File(), outcome->Files()[0].Path());
  for (const diag::Diagnostic& d : outcome->Diagnostics) {
    EXPECT_NE(d.RuleID, "dorv/system/schemas-directory-drift");
  }
}

// The Result goes out of scope at the closing brace. The lookups after it still work, so the files
// moved into kept carry the text the model reads.
TEST_F(PipelineTest, AMovedOutcomeKeepsItsModelReadable) {
  writeFile("library.dorv.yaml", kDomain);
  Outcome kept;
  {
    base::Result<Outcome> outcome = RunWithModel(Context{}, dir_);
    ASSERT_TRUE(outcome.ok()) << outcome.error().Message();
    kept = std::move(*outcome);
  }
  ASSERT_TRUE(kept.Model().has_value());
  auto domain = kept.Model()->LookupDomain("library");
  ASSERT_TRUE(domain.has_value());
  EXPECT_EQ(domain->Name().Text(), "library");
  EXPECT_EQ(domain->Root().File(), kept.Files()[0].Path());
}

// Errors from parsing or resolution keep every rule from running; their links
// are on the core path, also for extension documents.
TEST_F(PipelineTest, ErrorsBeforeTheRulesStopTheRulesAndLinkToTheCorePath) {
  // library declares no bounded context, so the aggregate's boundedContext lending and the
  // feature's nowhere cannot resolve. The feature, an extension document, also gives scenarios a
  // number.
  writeFile("library.dorv.yaml", kDomain);
  writeFile("lending.dorv.yaml",
            "apiVersion: schemas.dorv.dev/core/v1\nkind: aggregate\nname: loan\n"
            "scope:\n  domain: library\n  boundedContext: lending\n");
  writeFile("loan.feature.dorv.yaml",
            "apiVersion: schemas.dorv.dev/given-when-then/v1\nkind: feature\nname: lend\n"
            "scope:\n  domain: library\n  boundedContext: nowhere\n  aggregate: loan\nscenarios: 3\n");
  base::Result<Outcome> outcome = RunWithModel(Context{}, dir_);
  ASSERT_TRUE(outcome.ok()) << outcome.error().Message();
  // A model still exists, but every finding must be a structure error, so no rule ran.
  ASSERT_TRUE(outcome->Model().has_value());
  ASSERT_FALSE(outcome->Diagnostics.empty());
  for (const diag::Diagnostic& d : outcome->Diagnostics) {
    EXPECT_EQ(d.Severity, diag::Severity::kError) << d.RuleID << ": " << d.Message;
    // rfind with position 0 is a starts-with test.
    EXPECT_EQ(d.RuleID.rfind("dorv/structure/", 0), 0u) << d.RuleID;
    EXPECT_EQ(d.DocumentationURL.find("/extensions/"), std::string::npos) << d.DocumentationURL;
    EXPECT_EQ(d.DocumentationURL.rfind("https://dorv.dev/reference/linter-rules/#structure-", 0), 0u);
  }
}

TEST_F(PipelineTest, OutputIsSortedAndRepeatable) {
  writeFile("b.dorv.yaml", kDomain);
  // A misspelled kind, a capitalised name and a second document with a numeric name give several
  // findings. They sit in a file whose path sorts before b.dorv.yaml.
  writeFile("a.dorv.yaml", "apiVersion: schemas.dorv.dev/core/v1\nkind: domian\nname: Library\n---\nname: 123\n");
  base::Result<std::vector<diag::Diagnostic>> first = runner::Run(Context{}, dir_);
  ASSERT_TRUE(first.ok()) << first.error().Message();
  for (size_t i = 1; i < first->size(); ++i) {
    const diag::Location& a = (*first)[i - 1].Location;
    const diag::Location& b = (*first)[i].Location;
    // std::tie compares file, then line, then column, so each neighbouring pair must not go down
    // in that order.
    EXPECT_LE(std::tie(a.File, a.Line, a.Column), std::tie(b.File, b.Line, b.Column));
  }
  base::Result<std::vector<diag::Diagnostic>> second = runner::Run(Context{}, dir_);
  ASSERT_TRUE(second.ok());
  EXPECT_EQ(*first, *second);
}

// Files are parsed on several threads; the error is still the one of the first
// failing file in path order, with nothing else, run after run.
TEST_F(PipelineTest, TheFirstUnreadableFileInPathOrderEndsTheRun) {
  // 'm' as a char: g++ 12 gives a false -Wrestrict on a literal + a temporary string.
  for (int i = 0; i < 40; ++i) writeFile('m' + std::to_string(100 + i) + ".dorv.yaml", kDomain);
  // These are two FIFOs among 40 valid files. The loader reports them as not regular files instead
  // of blocking on them. m120 comes before m130 in path order, so m120 must be the one named.
  for (const char* name : {"m120.fifo.dorv.yaml", "m130.fifo.dorv.yaml"})
    ASSERT_EQ(mkfifo((dir_ + "/" + name).c_str(), 0600), 0);
  // Five runs check that the reported file does not depend on which parsing thread finishes first.
  for (int run = 0; run < 5; ++run) {
    base::Result<Outcome> outcome = RunWithModel(Context{}, dir_);
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.error().Message(), "read " + dir_ + "/m120.fifo.dorv.yaml: not a regular file");
  }
}

// The example model is schema-valid and reference-complete: the rules run, and
// every finding is a rule's, stamped with its catalogue entry.
TEST(PipelineExampleTest, ExampleModelGetsOnlyRuleFindings) {
  const char* source = std::getenv("DORV_SOURCE_DIR");
  if (source == nullptr) GTEST_SKIP() << "DORV_SOURCE_DIR is not set; ctest sets it to the source folder";
  // The examples folder of the source tree is linted as it stands.
  base::Result<Outcome> outcome = RunWithModel(Context{}, std::string(source) + "/examples");
  ASSERT_TRUE(outcome.ok()) << outcome.error().Message();
  ASSERT_TRUE(outcome->Model().has_value());
  EXPECT_FALSE(outcome->Model()->Domains().empty());
  for (const diag::Diagnostic& d : outcome->Diagnostics) {
    // An empty link means that no catalogue rule has this ID, so the finding came from outside the
    // rules.
    std::string link = CatalogueLink(d.RuleID);
    EXPECT_FALSE(link.empty()) << d.RuleID << ": " << d.Message;
    EXPECT_EQ(d.DocumentationURL, link) << d.RuleID;
  }
}

}  // namespace
}  // namespace runner
