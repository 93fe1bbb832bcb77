// The identifiers lint reports are the table of non-rule identifiers and the
// catalogue's, and no identifier is in both.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <stdexcept>

#include "diag/ids.h"
#include "rules/catalog.h"
#include "runner/engine.h"
#include "runner/runner.h"
#include "runner/scratch_folder.h"
#include "schema/schema.h"

namespace runner {
namespace {

std::set<std::string> CatalogueIDs() {
  std::set<std::string> ids;
  for (const auto& rule : rules::Catalog()) ids.insert(rule->Meta().ID);
  return ids;
}

bool InTable(std::string_view id) {
  for (std::string_view entry : diag::kNonRuleIDs) {
    if (entry == id) return true;
  }
  return false;
}

TEST(Identifiers, NoRuleTakesAnIdentifierOfTheTable) {
  for (const std::string& id : CatalogueIDs()) EXPECT_FALSE(InTable(id)) << id;
}

constexpr char kCore[] = "apiVersion: schemas.dorv.dev/core/v1\n";

// One small model per identifier of the parser, the resolver and the drift check.
struct PipelineCase {
  std::string_view Id;
  std::string Model;            // the text of the one model file
  bool DriftedSchemas = false;  // with a local schemas/ folder unlike the built-in set
};

const PipelineCase kPipelineCases[] = {
    {diag::kYAMLSyntaxError, "kind: [unclosed\n"},
    {diag::kUnknownAPIVersion, "apiVersion: schemas.dorv.dev/nope/v1\nkind: domain\nname: x\n"},
    {diag::kTypeMismatch, std::string(kCore) + "kind: domain\nname: [1]\n"},
    {diag::kUnknownField, std::string(kCore) + "kind: domain\nname: x\ncolour: red\n"},
    {diag::kMissingRequiredField, std::string(kCore) + "kind: domain\n"},
    {diag::kConstraintViolation, std::string(kCore) + "kind: domain\nname: Library\n"},
    {diag::kDuplicateName, std::string(kCore) + "kind: domain\nname: x\n---\n" + kCore + "kind: domain\nname: x\n"},
    {diag::kUnresolvedReference,
     std::string(kCore) + "kind: subdomain\nname: s\nscope:\n  domain: nowhere\nboundedContexts: []\n"},
    {diag::kSchemasDirectoryDrift, std::string(kCore) + "kind: domain\nname: x\n", true},
};

using IdentifiersTest = testing::ScratchFolderTest;

// Every table entry is reported by the pipeline (the rule panic by the rule
// runner), and every identifier reported is the table's or a rule's.
TEST_F(IdentifiersTest, TheTableIsWhatThePipelineReportsBesideTheRules) {
  const std::set<std::string> rules = CatalogueIDs();
  std::set<std::string_view> covered;
  for (const PipelineCase& c : kPipelineCases) {
    const std::string folder = diag::Anchor(c.Id);
    writeFile(folder + "/m.dorv.yaml", c.Model);
    if (c.DriftedSchemas) {
      ASSERT_TRUE(schema::Write(dir_ + "/" + folder + "/schemas").ok());
      writeFile(folder + "/schemas/core/v1.yaml", "changed: true\n");
    }
    base::Result<std::vector<diag::Diagnostic>> found = runner::Run(Context{}, dir_ + "/" + folder);
    ASSERT_TRUE(found.ok()) << c.Id << ": " << found.error().Message();
    std::set<std::string> reported;
    for (const diag::Diagnostic& d : *found) {
      reported.insert(d.RuleID);
      EXPECT_TRUE(InTable(d.RuleID) || rules.count(d.RuleID) != 0) << c.Id << " case reported " << d.RuleID;
    }
    EXPECT_EQ(reported.count(std::string(c.Id)), 1u) << c.Id << " not reported";
    covered.insert(c.Id);
  }

  class ThrowingRule final : public rules::Rule {
   public:
    const rules::Meta& Meta() const override {
      static const rules::Meta kMeta{.ID = "dorv/modeling/throws"};
      return kMeta;
    }
    void Check(const rules::Context&, const model::Model&, diag::Reporter&) const override {
      throw std::runtime_error("boom");
    }
  };
  class Findings final : public diag::Reporter {
   public:
    void Report(diag::Diagnostic diagnostic) override { List.push_back(std::move(diagnostic)); }
    std::vector<diag::Diagnostic> List;
  } panic;
  RunRule(Context{}, ThrowingRule(), model::NewModel(), panic);
  ASSERT_EQ(panic.List.size(), 1u);
  EXPECT_EQ(panic.List[0].RuleID, diag::kRulePanic);
  covered.insert(diag::kRulePanic);

  EXPECT_EQ(covered, std::set<std::string_view>(diag::kNonRuleIDs.begin(), diag::kNonRuleIDs.end()));
}

// No identifier is spelled outside the table and the rules' own sources, and a
// rule's source names only identifiers of the catalogue.
TEST(Identifiers, AreSpelledOnlyInTheTableAndTheRulesMeta) {
  const char* source = std::getenv("DORV_SOURCE_DIR");
  if (source == nullptr) GTEST_SKIP() << "DORV_SOURCE_DIR is not set; ctest sets it to the source folder";
  const std::filesystem::path src = std::filesystem::path(source) / "src";
  const std::set<std::string> rules = CatalogueIDs();
  const std::regex identifier("\"(dorv/[a-z]+/[a-z0-9-]+)\"");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    std::string relative = entry.path().lexically_relative(src).generic_string();
    if (!entry.is_regular_file() || relative == "diag/ids.h") continue;
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      if (line.find_first_not_of(" \t") != std::string::npos && line.substr(line.find_first_not_of(" \t"), 2) == "//")
        continue;
      for (std::sregex_iterator match(line.begin(), line.end(), identifier), end; match != end; ++match) {
        std::string id = (*match)[1];
        bool rulesMeta = relative.starts_with("rules/") && rules.count(id) != 0;
        EXPECT_TRUE(rulesMeta) << "src/" << relative << ":" << number << " spells " << id;
      }
    }
  }
}

}  // namespace
}  // namespace runner
