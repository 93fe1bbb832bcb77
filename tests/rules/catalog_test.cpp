#include "rules/catalog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

namespace rules {
namespace {

class countingReporter final : public diag::Reporter {
 public:
  void Report(diag::Diagnostic) override { ++count; }
  int count = 0;
};

TEST(CatalogTest, SeventyThreeRulesWithTheFixedTotals) {
  auto catalog = Catalog();
  ASSERT_EQ(catalog.size(), 73u);
  std::set<std::string> ids;
  int core = 0, stories = 0, features = 0, errors = 0, warnings = 0;
  for (const auto& rule : catalog) {
    Meta meta = rule->Meta();
    EXPECT_TRUE(ids.insert(meta.ID).second) << "duplicate " << meta.ID;
    EXPECT_NE(meta.Anchor(), "-") << meta.ID;
    EXPECT_FALSE(meta.Description.empty()) << meta.ID;
    if (meta.Extension == kCore) ++core;
    if (meta.Extension == kDomainStorytelling) ++stories;
    if (meta.Extension == kGivenWhenThen) ++features;
    if (meta.Severity == diag::SeverityError) ++errors;
    if (meta.Severity == diag::SeverityWarning) ++warnings;
  }
  EXPECT_EQ(core, 47);
  EXPECT_EQ(stories, 9);
  EXPECT_EQ(features, 17);
  EXPECT_EQ(errors, 23);
  EXPECT_EQ(warnings, 50);
}

TEST(CatalogTest, OrderAtTheSeams) {
  auto catalog = Catalog();
  ASSERT_EQ(catalog.size(), 73u);
  struct Case {
    size_t position;  // 1-based
    std::string id;
    diag::Severity severity;
    std::string extension;
  };
  const Case cases[] = {
      {1, "dorv/modeling/event-name-with-aggregate-prefix", diag::SeverityWarning, kCore},
      {8, "dorv/structure/ambiguous-name", diag::SeverityError, kCore},
      {15, "dorv/structure/aggregate-identified-by-field", diag::SeverityError, kCore},
      {43, "dorv/structure/entity-identified-by-field", diag::SeverityError, kCore},
      {47, "dorv/modeling/human-actor-with-backed-by", diag::SeverityWarning, kCore},
      {48, "dorv/structure/story-without-sentences", diag::SeverityWarning, kDomainStorytelling},
      {56, "dorv/structure/story-duplicate-work-object-in-sentence", diag::SeverityError, kDomainStorytelling},
      {57, "dorv/gwt/feature-without-scenarios", diag::SeverityWarning, kGivenWhenThen},
      {73, "dorv/gwt/scenario-then-mismatched-feature-scope", diag::SeverityWarning, kGivenWhenThen},
  };
  for (const Case& c : cases) {
    Meta meta = catalog[c.position - 1]->Meta();
    EXPECT_EQ(meta.ID, c.id) << c.position;
    EXPECT_EQ(meta.Severity, c.severity) << c.position;
    EXPECT_EQ(meta.Extension, c.extension) << c.position;
  }
}

// Each rule lives in a source file named after the last part of its identifier.
TEST(CatalogTest, OneSourceFilePerRule) {
  const char* source = std::getenv("DORV_SOURCE_DIR");
  if (source == nullptr) GTEST_SKIP() << "DORV_SOURCE_DIR not set";
  for (const auto& rule : Catalog()) {
    std::string file(rule->Meta().Name());
    for (char& c : file)
      if (c == '-') c = '_';
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(source) / "src/rules" / (file + ".cpp")))
        << rule->Meta().ID;
  }
}

TEST(CatalogTest, EveryRuleFindsNothingInAnEmptyModel) {
  model::Model empty = model::NewModel();
  for (const auto& rule : Catalog()) {
    countingReporter reporter;
    rule->Check(Context{}, empty, reporter);
    EXPECT_EQ(reporter.count, 0) << rule->Meta().ID;
  }
}

}  // namespace
}  // namespace rules
