// Runs the JSON Schema Test Suite (draft 2020-12) and checks every verdict.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "case_name.h"
#include "jsonschema/schema.h"
#include "jsonschema/support.h"
#include "testdata.h"

namespace {

namespace fs = std::filesystem;
using jsonschema_test::FromJSON;

// The suite's name, which the testdata helpers resolve to a directory and the skip macro checks
// for.
constexpr const char* kSuite = "json-schema-test-suite";

fs::path SuiteDir() { return testdata::SuiteDir(kSuite); }

// What the validator leaves out, and so the suite cases that cannot pass. An
// empty group or test name covers the whole file or group.
struct Skip {
  std::string_view File, Group, Test, Reason;
};
// Checked in order by SkipFor; the first entry that covers a file, group or test gives the reason.
constexpr Skip kSkips[] = {
    {"dynamicRef.json", "", "", "$dynamicRef resolves statically, like $ref: no dynamic scope"},
    {"unevaluatedItems.json", "unevaluatedItems with $dynamicRef", "", "needs the dynamic scope of $dynamicRef"},
    {"unevaluatedProperties.json", "unevaluatedProperties with $dynamicRef", "",
     "needs the dynamic scope of $dynamicRef"},
    {"vocabulary.json", "", "", "$vocabulary is not read: every vocabulary is on"},
    {"ref.json", "remote ref, containing refs itself", "", "needs the draft 2020-12 meta-schema, which is not bundled"},
    {"defs.json", "validate definition against metaschema", "",
     "needs the draft 2020-12 meta-schema, which is not bundled"},
    // Patterns are RE2 expressions, which name Unicode classes briefly (\p{L}).
    {"pattern.json", "pattern with Unicode property escape requires unicode mode", "", "RE2 has no \\p{Letter}"},
    {"patternProperties.json", "patternProperties with Unicode property escape", "", "RE2 has no \\p{Letter}"},
};

// An entry with a group or test set only matches that name, so a call with empty group and test,
// as the file-level check makes, matches only entries that cover a whole file.
const Skip* SkipFor(std::string_view file, std::string_view group, std::string_view test) {
  for (const Skip& s : kSkips) {
    if (s.File != file) continue;
    if (!s.Group.empty() && s.Group != group) continue;
    if (!s.Test.empty() && s.Test != test) continue;
    return &s;
  }
  return nullptr;
}

// ordered_json keeps members in file order, which FromJSON carries into the map; parse throws on
// malformed text.
nlohmann::ordered_json ReadJSON(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::ordered_json::parse(text.str());
}

// The suite's remote documents, served as if from http://localhost:1234/.
std::optional<value::Value> LoadRemote(std::string_view uri) {
  constexpr std::string_view kHost = "http://localhost:1234/";
  // Any URI outside the suite's host comes back empty, so that reference stays unresolved.
  if (!uri.starts_with(kHost)) return std::nullopt;
  fs::path path = SuiteDir() / "remotes" / std::string(uri.substr(kHost.size()));
  if (!fs::is_regular_file(path)) return std::nullopt;
  return FromJSON(ReadJSON(path));
}

std::vector<std::string> KeywordFiles() {
  std::vector<std::string> files;
  fs::path dir = SuiteDir() / "tests" / "draft2020-12";
  std::error_code ec;
  // The error_code form leaves the list empty when the directory is missing, instead of throwing
  // while tests are being registered.
  for (const fs::directory_entry& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path().filename().string());
  // Sorted so the parameterized tests have a fixed order and names across runs.
  std::sort(files.begin(), files.end());
  return files;
}

TEST(Suite, IsPresent) {
  DORV_SKIP_WITHOUT_SUITE(kSuite);
  fs::path dir = SuiteDir() / "tests" / "draft2020-12";
  ASSERT_TRUE(fs::is_directory(dir)) << dir << " is missing: set DORV_TESTDATA_DIR";
  // A directory with few files means a partial checkout, not the suite.
  EXPECT_GT(KeywordFiles().size(), 40u);
}

class SuiteFile : public testing::TestWithParam<std::string> {};

TEST_P(SuiteFile, EveryVerdictMatches) {
  const std::string& file = GetParam();
  if (SkipFor(file, "", "")) GTEST_SKIP() << SkipFor(file, "", "")->Reason;
  nlohmann::ordered_json groups = ReadJSON(SuiteDir() / "tests" / "draft2020-12" / file);
  int checked = 0, skipped = 0;
  for (const auto& group : groups) {
    const std::string description = group["description"];
    // A fresh compiler per group, because AddResource refuses a URI it already holds and every
    // group uses the same root URI.
    jsonschema::Compiler compiler;
    compiler.SetLoader(LoadRemote);
    constexpr std::string_view kRoot = "https://test.dorv.invalid/schema.json";
    base::Status added = compiler.AddResource(kRoot, FromJSON(group["schema"]));
    std::optional<base::Result<jsonschema::Schema>> schema;
    // Compiled only when the resource was added; otherwise the optional stays empty and the
    // assertion on `added` stops each test before it is dereferenced.
    if (added) schema.emplace(compiler.Compile(kRoot));
    for (const auto& test : group["tests"]) {
      const std::string name = test["description"];
      // Skipped tests are counted before any assertion, so a group whose schema cannot compile
      // still passes if all its tests are skipped.
      if (SkipFor(file, description, name)) {
        ++skipped;
        continue;
      }
      SCOPED_TRACE(description + " / " + name);
      ASSERT_TRUE(added) << added.error().Message();
      ASSERT_TRUE(schema->ok()) << schema->error().Message();
      value::Value data = FromJSON(test["data"]);
      bool valid = test["valid"];
      EXPECT_EQ((*schema)->IsValid(data), valid);
      // The recording mode must reach the same verdict, with a failure to show.
      std::optional<jsonschema::Error> failure = (*schema)->Validate(data);
      EXPECT_EQ(!failure.has_value(), valid);
      if (failure) {
        // A failure must explain itself: the root error needs at least one cause.
        EXPECT_FALSE(failure->Causes.empty());
      }
      ++checked;
    }
  }
  // The counts land in the test's XML report, showing how much of the file actually ran.
  RecordProperty("checked", checked);
  RecordProperty("skipped", skipped);
}

INSTANTIATE_TEST_SUITE_P(Draft202012, SuiteFile, testing::ValuesIn(KeywordFiles()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           // Test names come from the file's stem, made into an identifier by
                           // case_name.
                           return case_name::Identifier(fs::path(info.param).stem().string());
                         });
// Without the suite the file list is empty, and this keeps gtest from reporting the uninstantiated
// test as an error.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SuiteFile);

}  // namespace
