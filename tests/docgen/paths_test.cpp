// Page paths, references, relative links and labels: the names pages give one
// another.
#include "docgen/paths.h"

#include <gtest/gtest.h>

#include "docgen/labels.h"

namespace {

using docgen::Segment;
using Segments = std::vector<Segment>;

// In these cases domain, bounded-context, aggregate, dynamic-consistency-boundary, process-manager
// and read-model get a folder holding README.md; the other kinds get a kind_name.md file in their
// parent's folder.
TEST(PagePath, FolderKindsGetReadmeOthersAFileOfTheirOwn) {
  struct Case {
    ::Segments Segments;
    std::string Path;
  };
  // Folder levels come from the joined text: "a//./b/" loses its empty and "." parts, a name
  // ending in '/' leaves ".md" as a file of its own, and ".." is kept as written.
  const Case cases[] = {
      {{{"domain", "sales"}}, "domain_sales/README.md"},
      {{{"domain", "sales"}, {"subdomain", "pricing"}}, "domain_sales/subdomain_pricing.md"},
      {{{"domain", "sales"}, {"bounded-context", "orders"}, {"aggregate", "order"}, {"command", "place-order"}},
       "domain_sales/bounded-context_orders/aggregate_order/command_place-order.md"},
      {{{"context-mapping", "orders-to-billing"}}, "context-mapping_orders-to-billing.md"},
      {{{"domain", "d"}, {"bounded-context", "b"}, {"dynamic-consistency-boundary", "stock"}},
       "domain_d/bounded-context_b/dynamic-consistency-boundary_stock/README.md"},
      {{{"domain", "d"}, {"process-manager", "p"}, {"feature", "f"}}, "domain_d/process-manager_p/feature_f.md"},
      {{{"domain", "d"}, {"bounded-context", "b"}, {"read-model", "r"}},
       "domain_d/bounded-context_b/read-model_r/README.md"},
      // Nothing is escaped: a "/" in a name makes a folder level; empty and "." parts drop out.
      {{{"domain", "a/b"}, {"actor", "c"}}, "domain_a/b/actor_c.md"},
      {{{"domain", "a//./b/"}}, "domain_a/b/README.md"},
      {{{"domain", ""}}, "domain_/README.md"},
      {{{"domain", "d"}, {"subdomain", "x/"}}, "domain_d/subdomain_x/.md"},
      {{{"domain", "x/.."}}, "domain_x/../README.md"},
  };
  for (const Case& c : cases) EXPECT_EQ(docgen::PagePath(c.Segments), c.Path);
}

// Each segment becomes kind=name, joined by '/' after a fixed prefix, whether or not the kind gets
// a folder.
TEST(Reference, NamesEverySegmentAsKindEqualsName) {
  EXPECT_EQ(docgen::Reference({{"domain", "sales"}, {"bounded-context", "orders"}, {"aggregate", "order"}}),
            "dorv:domain=sales/bounded-context=orders/aggregate=order");
  EXPECT_EQ(docgen::Reference({{"context-mapping", "orders-to-billing"}}), "dorv:context-mapping=orders-to-billing");
}

// The link climbs one ".." for each folder of From not shared with To, then descends To's
// remaining folders; a page linking to itself gets its bare file name.
TEST(RelativeLink, ClimbsToTheCommonFolderThenDescends) {
  struct Case {
    std::string From, To, Link;
  };
  const Case cases[] = {
      {"README.md", "domain_sales/README.md", "domain_sales/README.md"},
      {"domain_sales/README.md", "context-mapping_x.md", "../context-mapping_x.md"},
      {"domain_sales/README.md", "domain_sales/subdomain_pricing.md", "subdomain_pricing.md"},
      {"domain_sales/subdomain_a.md", "domain_sales/subdomain_b.md", "subdomain_b.md"},
      {"domain_a/bounded-context_b/README.md", "domain_c/bounded-context_d/README.md",
       "../../domain_c/bounded-context_d/README.md"},
      {"domain_a/bounded-context_b/aggregate_c/command_x.md", "domain_a/bounded-context_b/actor_y.md", "../actor_y.md"},
      {"domain_a/README.md", "domain_a/README.md", "README.md"},
      {"README.md", "README.md", "README.md"},
      // No way to climb out of "..": the target itself.
      {"x/../y/README.md", "z.md", "z.md"},
  };
  for (const Case& c : cases) EXPECT_EQ(docgen::RelativeLink(c.From, c.To), c.Link) << c.From << " -> " << c.To;
}

// Only whole ".." parts count as climbing, so "domain_.." and "...md" are plain names. Even a ".."
// that would stay inside, as in domain_x/../README.md, is refused. A leading '/', an embedded NUL
// and the empty path are refused too.
TEST(StaysInsideOutput, RefusesClimbingPartsAndNulBytes) {
  EXPECT_TRUE(docgen::StaysInsideOutput("domain_a/README.md"));
  EXPECT_TRUE(docgen::StaysInsideOutput("domain_../README.md"));
  EXPECT_TRUE(docgen::StaysInsideOutput("domain_d/subdomain_a/...md"));
  EXPECT_FALSE(docgen::StaysInsideOutput("domain_x/../../etc/README.md"));
  EXPECT_FALSE(docgen::StaysInsideOutput("domain_x/../README.md"));
  EXPECT_FALSE(docgen::StaysInsideOutput("/etc/passwd"));
  // The length 20 keeps the NUL inside the string.
  EXPECT_FALSE(docgen::StaysInsideOutput(std::string("domain_x\0y/README.md", 20)));
  EXPECT_FALSE(docgen::StaysInsideOutput(""));
}

// These plurals turn a final y into ies; a kind with no label shows its own text in both forms,
// unpluralised.
TEST(Labels, KnownKindsHaveTheirNamesOthersShowTheKindText) {
  EXPECT_EQ(docgen::SingularLabel("dynamic-consistency-boundary"), "Dynamic Consistency Boundary");
  EXPECT_EQ(docgen::PluralLabel("dynamic-consistency-boundary"), "Dynamic Consistency Boundaries");
  EXPECT_EQ(docgen::PluralLabel("policy"), "Policies");
  EXPECT_EQ(docgen::PluralLabel("query"), "Queries");
  EXPECT_EQ(docgen::PluralLabel("entity"), "Entities");
  EXPECT_EQ(docgen::PluralLabel("domain-story"), "Domain Stories");
  EXPECT_EQ(docgen::SingularLabel("gadget"), "gadget");
  EXPECT_EQ(docgen::PluralLabel("gadget"), "gadget");
}

}  // namespace
