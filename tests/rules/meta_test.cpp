/*
 * Checks how a rule's Meta derives its category, name and anchor from the ID, and which
 * documentation page its extension selects.
 */
#include <gtest/gtest.h>

#include "rules/rule.h"

namespace rules {
namespace {

// Only an ID of three slash-separated parts splits; fewer or more parts leave category and name
// empty and the anchor a lone dash. An empty middle part still splits, so dorv//x gives name x and
// anchor -x.
TEST(MetaTest, SplitAndAnchor) {
  struct Case {
    std::string Id;
    std::string Category, Name, Anchor;
  };
  const Case cases[] = {
      {"dorv/structure/ambiguous-name", "structure", "ambiguous-name", "structure-ambiguous-name"},
      {"dorv/system/rule-panic", "system", "rule-panic", "system-rule-panic"},
      {"dorv/structure", "", "", "-"},
      {"dorv/a/b/c", "", "", "-"},
      {"", "", "", "-"},
      {"dorv//x", "", "x", "-x"},
  };
  for (const Case& c : cases) {
    Meta meta{.ID = c.Id};
    EXPECT_EQ(meta.Category(), c.Category) << c.Id;
    EXPECT_EQ(meta.Name(), c.Name) << c.Id;
    EXPECT_EQ(meta.Anchor(), c.Anchor) << c.Id;
  }
}

// The extension picks the page, and the anchor follows a hash. An ID that does not split, with the
// default extension, lands on the core page with anchor -.
TEST(MetaTest, DocumentationURLByExtension) {
  EXPECT_EQ((Meta{.ID = "dorv/structure/ambiguous-name", .Extension = kCore}).DocumentationURL(),
            "https://dorv.dev/reference/linter-rules/#structure-ambiguous-name");
  EXPECT_EQ(
      (Meta{.ID = "dorv/structure/story-without-sentences", .Extension = kDomainStorytelling}).DocumentationURL(),
      "https://dorv.dev/extensions/domain-storytelling/reference/linter-rules/#structure-story-without-sentences");
  EXPECT_EQ((Meta{.ID = "dorv/gwt/scenario-without-when", .Extension = kGivenWhenThen}).DocumentationURL(),
            "https://dorv.dev/extensions/given-when-then/reference/linter-rules/#gwt-scenario-without-when");
  EXPECT_EQ((Meta{.ID = "bad"}).DocumentationURL(), "https://dorv.dev/reference/linter-rules/#-");
}

}  // namespace
}  // namespace rules
