/*
 * Checks how a diagnostic identifier is split into parts and turned into a documentation link, and
 * checks the fixed list of identifiers that are not rules. SplitID yields a (category, name) pair
 * only for exactly three slash-separated parts. DocumentationURL builds its anchor from that pair.
 * The list test also relies on SplitID, so its checks hold only while SplitID behaves as pinned
 * here.
 */
#include "diag/ids.h"

#include <gtest/gtest.h>

#include <set>

namespace diag {
namespace {

TEST(DocumentationURL, CorePathUnlessAnExtensionIsGiven) {
  struct Case {
    std::string_view Id, Extension, Url;
  };
  // The anchor is category, hyphen, name. A four-part identifier splits to two empty strings, so
  // its anchor is a lone hyphen. A non-empty extension moves the page under that extension's
  // folder.
  const Case cases[] = {
      {kUnresolvedReference, "", "https://dorv.dev/reference/linter-rules/#structure-unresolved-reference"},
      {kRulePanic, "", "https://dorv.dev/reference/linter-rules/#system-rule-panic"},
      {"dorv/gwt/scenario-without-when", "given-when-then",
       "https://dorv.dev/extensions/given-when-then/reference/linter-rules/#gwt-scenario-without-when"},
      {"dorv/structure/a/b", "", "https://dorv.dev/reference/linter-rules/#-"},
      {"", "domain-storytelling", "https://dorv.dev/extensions/domain-storytelling/reference/linter-rules/#-"},
  };
  for (const Case& c : cases) EXPECT_EQ(DocumentationURL(c.Id, c.Extension), c.Url) << c.Id;
}

TEST(SplitID, OnlyThreePartsSplit) {
  EXPECT_EQ(SplitID("dorv/system/rule-panic"),
            std::make_pair(std::string_view("system"), std::string_view("rule-panic")));
  EXPECT_EQ(SplitID("dorv//x"), std::make_pair(std::string_view(""), std::string_view("x")));
  for (std::string_view id : {"", "dorv", "dorv/structure", "dorv/a/b/c"}) {
    EXPECT_EQ(SplitID(id), std::make_pair(std::string_view(), std::string_view())) << id;
  }
}

// Each entry is a well-formed "dorv/structure/…" or "dorv/system/…" identifier, listed once.
TEST(NonRuleIDs, AreDistinctAndWellFormed) {
  std::set<std::string_view> seen;
  for (std::string_view id : kNonRuleIDs) {
    // insert reports false for an identifier already seen, which is how a duplicate is caught.
    EXPECT_TRUE(seen.insert(id).second) << "listed twice: " << id;
    auto [category, name] = SplitID(id);
    EXPECT_TRUE(id.starts_with("dorv/")) << id;
    EXPECT_TRUE(category == "structure" || category == "system") << id;
    EXPECT_FALSE(name.empty()) << id;
    // Names may hold only lowercase ASCII letters, digits and hyphens.
    EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-"), std::string_view::npos) << id;
  }
}

}  // namespace
}  // namespace diag
