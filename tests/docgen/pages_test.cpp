// Which pages a build writes, at which paths, and what each page says: head,
// summary, description, details, children lists and links.
#include "docgen/pages.h"

#include "base/workers.h"
#include "docgen/fixture.h"
#include "several_cpus.h"
#include "tree/fixture.h"

namespace {

using docgen_testing::Doc;
using docgen_testing::kGivenWhenThen;
using Paths = std::vector<std::string>;

// A local subclass so these tests run as their own suite on the shared fixture, whose paths_ is
// refilled by every Pages call.
class PagesTest : public docgen_testing::PagesTest {};

// The domain name is pasted into the YAML unquoted, so a caller passing a name with a slash quotes
// it itself.
std::string Context(std::string_view name, std::string_view domain = "sales") {
  return Doc("bounded-context", name, "scope: {domain: " + std::string(domain) + "}");
}

// sales/orders with the aggregate order: two commands, three events, an actor.
std::string Orders() {
  // cancel-order also lists 42, which is not a name and shows up in none of the relation clauses
  // below; order-shipped is published by no command and so gets no clause.
  return Doc("domain", "sales") + Context("orders") +
         Doc("aggregate", "order", "scope: {domain: sales, boundedContext: orders}") +
         Doc("command", "place-order",
             "scope: {domain: sales, boundedContext: orders, aggregate: order}\n"
             "data: {type: object, properties: {orderId: {type: string}, isbn: {type: string}}}\n"
             "publishes: [order-placed]\nactors: [customer]") +
         Doc("command", "cancel-order",
             "scope: {domain: sales, boundedContext: orders, aggregate: order}\npublishes: [order-cancelled, 42]") +
         Doc("event", "order-placed", "scope: {domain: sales, boundedContext: orders, aggregate: order}") +
         Doc("event", "order-cancelled", "scope: {domain: sales, boundedContext: orders, aggregate: order}") +
         Doc("event", "order-shipped", "scope: {domain: sales, boundedContext: orders, aggregate: order}") +
         Doc("actor", "customer", "scope: {domain: sales, boundedContext: orders}\ntype: human");
}

// The subdomain's domain does not exist, so nothing hangs below the root, yet the root page still
// carries an empty Domains heading.
TEST_F(PagesTest, ModelWithoutDomainsGivesOnlyTheRootPage) {
  auto pages = Pages(Doc("subdomain", "core", "scope: {domain: nowhere}\ntype: core"));
  EXPECT_EQ(paths_, Paths{"README.md"});
  EXPECT_EQ(pages["README.md"], "# Model\n\n## Domains\n\n");
}

TEST_F(PagesTest, DomainPageListsEachKindUnderItsPluralLabel) {
  auto pages = Pages(Doc("domain", "sales") + Doc("subdomain", "core", "scope: {domain: sales}\ntype: core") +
                     Doc("subdomain", "generic", "scope: {domain: sales}\ntype: generic") + Context("orders"));
  // The expected order here is the byte order of the paths: "README.md" comes first because 'R'
  // sorts before lowercase letters, then bounded-context comes before subdomain.
  EXPECT_EQ(paths_, (Paths{"README.md", "domain_sales/README.md", "domain_sales/bounded-context_orders/README.md",
                           "domain_sales/subdomain_core.md", "domain_sales/subdomain_generic.md"}));
  EXPECT_EQ(pages["README.md"], "# Model\n\n## Domains\n\n- [sales](domain_sales/README.md) · 2 sub · 1 bc\n");
  // Counts use short kind labels joined by a middle dot, and each subdomain item ends with its
  // type in parentheses.
  EXPECT_EQ(pages["domain_sales/README.md"],
            "# sales\n\nDomain `dorv:domain=sales`\n\n2 sub · 1 bc\n\n"
            "## Subdomains\n\n"
            "- [core](subdomain_core.md) (core)\n"
            "- [generic](subdomain_generic.md) (generic)\n"
            "\n## Bounded Contexts\n\n"
            "- [orders](bounded-context_orders/README.md)\n");
  // With no children the page stops after its head and reference, with no summary line and no
  // empty sections.
  EXPECT_EQ(pages["domain_sales/bounded-context_orders/README.md"],
            "# orders\n\nBounded Context `dorv:domain=sales/bounded-context=orders`\n");
}

// The number 5 in boundedContexts is dropped, while billing, which names no element, is still
// listed as plain text.
TEST_F(PagesTest, DescriptionIsShownOnceAndNeverAsADetailLine) {
  auto pages = Pages(Doc("domain", "sales") + Context("orders") +
                     Doc("subdomain", "core",
                         "scope: {domain: sales}\ntype: core\ndescription: Selling books.\n"
                         "boundedContexts: [orders, 5, billing]") +
                     Doc("aggregate", "order", "scope: {domain: sales, boundedContext: orders}") +
                     Doc("feature", "placing",
                         "description: A customer orders.\n"
                         "scope: {domain: sales, boundedContext: orders, aggregate: order}\n"
                         "scenarios: [{name: happy-path}]",
                         kGivenWhenThen));
  // The summary joins the type tag and the named contexts; the description follows it once, and
  // the feature's scenarios show as a nested detail item.
  EXPECT_EQ(pages["domain_sales/subdomain_core.md"],
            "# core\n\nSubdomain `dorv:domain=sales/subdomain=core`\n\n(core) · orders, billing\n\nSelling books.\n");
  EXPECT_EQ(pages["domain_sales/bounded-context_orders/aggregate_order/feature_placing.md"],
            "# placing\n\nFeature `dorv:domain=sales/bounded-context=orders/aggregate=order/feature=placing`\n\n"
            "1 scenario\n\nA customer orders.\n\n## Details\n\n- - happy-path\n");
}

// On an aggregate page, command and event items carry relation clauses instead of counts; the
// actor link climbs one folder because actors sit in the bounded context, not in the aggregate.
TEST_F(PagesTest, CommandsAndEventsShowTheirRelationsInsteadOfASummary) {
  auto pages = Pages(Orders());
  const std::string aggregate = "domain_sales/bounded-context_orders/aggregate_order/";
  EXPECT_EQ(pages[aggregate + "README.md"],
            "# order\n\nAggregate `dorv:domain=sales/bounded-context=orders/aggregate=order`\n\n2 cmd · 3 evt\n\n"
            "## Commands\n\n"
            "- [cancel-order](command_cancel-order.md) – publishes [order-cancelled](event_order-cancelled.md)\n"
            "- [place-order](command_place-order.md) – publishes [order-placed](event_order-placed.md), "
            "issued by [customer](../actor_customer.md)\n"
            "\n## Events\n\n"
            "- [order-cancelled](event_order-cancelled.md) – published by [cancel-order](command_cancel-order.md)\n"
            "- [order-placed](event_order-placed.md) – published by [place-order](command_place-order.md)\n"
            "- [order-shipped](event_order-shipped.md)\n");
  // The command page turns the clause into a capitalised sentence with a full stop. The data
  // properties are listed sorted, so isbn comes before orderId although it is declared second.
  EXPECT_EQ(
      pages[aggregate + "command_place-order.md"],
      "# place-order\n\nCommand `dorv:domain=sales/bounded-context=orders/aggregate=order/command=place-order`\n\n"
      "Publishes [order-placed](event_order-placed.md), issued by [customer](../actor_customer.md).\n\n"
      "## Details\n\n- data: {isbn, orderId}\n");
  // With no publisher there is no sentence, so the event page ends after its reference line.
  EXPECT_EQ(
      pages[aggregate + "event_order-shipped.md"],
      "# order-shipped\n\nEvent `dorv:domain=sales/bounded-context=orders/aggregate=order/event=order-shipped`\n");
  EXPECT_EQ(pages["domain_sales/bounded-context_orders/actor_customer.md"],
            "# customer\n\nActor `dorv:domain=sales/bounded-context=orders/actor=customer`\n\n(human)\n");
}

// The path gives names, not kinds: sales, orders, order select the aggregate and everything under
// it, with no root or domain page. The actor lies outside the selection and is named by its
// reference in place of a link.
TEST_F(PagesTest, APathWritesOnlyTheSelectionAndNamesWhatLiesOutsideByReference) {
  auto pages = Pages(Orders(), {"sales", "orders", "order"});
  const std::string aggregate = "domain_sales/bounded-context_orders/aggregate_order/";
  EXPECT_EQ(paths_, (Paths{aggregate + "README.md", aggregate + "command_cancel-order.md",
                           aggregate + "command_place-order.md", aggregate + "event_order-cancelled.md",
                           aggregate + "event_order-placed.md", aggregate + "event_order-shipped.md"}));
  EXPECT_EQ(
      pages[aggregate + "command_place-order.md"],
      "# place-order\n\nCommand `dorv:domain=sales/bounded-context=orders/aggregate=order/command=place-order`\n\n"
      "Publishes [order-placed](event_order-placed.md), "
      "issued by customer (`dorv:domain=sales/bounded-context=orders/actor=customer`).\n\n"
      "## Details\n\n- data: {isbn, orderId}\n");
}

TEST_F(PagesTest, APathNamingNoElementFails) {
  base::Result<std::vector<docgen::Page>> pages = Build(Orders(), {"sales", "nope"});
  ASSERT_FALSE(pages.ok());
  // The message names the segment that matched nothing and the one above it.
  EXPECT_EQ(pages.error().Message(), "no element \"nope\" under \"sales\"");
}

// billing names both a subdomain and a bounded context under sales, so both subtrees are written.
TEST_F(PagesTest, APathMatchingSeveralElementsWritesEverySubtreeAndNoRootPage) {
  auto pages = Pages(Doc("domain", "sales") + Doc("subdomain", "billing", "scope: {domain: sales}\ntype: core") +
                         Context("billing") + Context("orders"),
                     {"sales", "billing"});
  EXPECT_EQ(paths_, (Paths{"domain_sales/bounded-context_billing/README.md", "domain_sales/subdomain_billing.md"}));
}

// Three domains joined by one shared-kernel mapping; the terms are given, but a symmetric mapping
// shows none.
const std::string kThreeDomainMapping = Doc("domain", "a") + Doc("domain", "b") + Doc("domain", "c") +
                                        Context("x", "a") + Context("y", "b") + Context("z", "c") +
                                        Doc("context-mapping", "kernel",
                                            "type: shared-kernel\n"
                                            "participants: [{domain: a, boundedContext: x}, {domain: b, "
                                            "boundedContext: y}, {domain: c, boundedContext: z}]\n"
                                            "terms: [{customer: t, supplier: u}]");

TEST_F(PagesTest, AContextMappingHasOneTopLevelPageHoweverManyDomainsItTouches) {
  auto pages = Pages(kThreeDomainMapping);
  // The mapping page sits at the top, once, although three domains list it, and each of them
  // counts it as one cm.
  EXPECT_EQ(paths_,
            (Paths{"README.md", "context-mapping_kernel.md", "domain_a/README.md",
                   "domain_a/bounded-context_x/README.md", "domain_b/README.md", "domain_b/bounded-context_y/README.md",
                   "domain_c/README.md", "domain_c/bounded-context_z/README.md"}));
  EXPECT_EQ(pages["README.md"],
            "# Model\n\n## Domains\n\n"
            "- [a](domain_a/README.md) · 1 bc · 1 cm\n"
            "- [b](domain_b/README.md) · 1 bc · 1 cm\n"
            "- [c](domain_c/README.md) · 1 bc · 1 cm\n"
            "\n## Context Mappings\n\n"
            "- [kernel](context-mapping_kernel.md) (shared-kernel)\n");
  // From inside domain_b the link climbs one folder to reach the top-level mapping page.
  EXPECT_EQ(pages["domain_b/README.md"],
            "# b\n\nDomain `dorv:domain=b`\n\n1 bc · 1 cm\n\n"
            "## Bounded Contexts\n\n- [y](bounded-context_y/README.md)\n"
            "\n## Context Mappings\n\n- [kernel](../context-mapping_kernel.md) (shared-kernel)\n");
}

TEST_F(PagesTest, ADomainPathSelectsItsContextMappingsAtTheTop) {
  // Selecting b still writes the mapping at the top because b takes part in it; the participants
  // in a and c lie outside the selection and appear by reference.
  auto pages = Pages(kThreeDomainMapping, {"b"});
  EXPECT_EQ(paths_, (Paths{"context-mapping_kernel.md", "domain_b/README.md", "domain_b/bounded-context_y/README.md"}));
  EXPECT_EQ(pages["context-mapping_kernel.md"],
            "# kernel\n\nContext Mapping `dorv:context-mapping=kernel`\n\n"
            "shared-kernel: participants x (`dorv:domain=a/bounded-context=x`), "
            "[y](domain_b/bounded-context_y/README.md), z (`dorv:domain=c/bounded-context=z`)\n");
}

TEST_F(PagesTest, RootPageWithoutContextMappingsHasNoSuchSection) {
  auto pages = Pages(Doc("domain", "sales"));
  // Without mappings the root has no Context Mappings heading, and a domain without children has
  // no summary line.
  EXPECT_EQ(pages["README.md"], "# Model\n\n## Domains\n\n- [sales](domain_sales/README.md)\n");
  EXPECT_EQ(pages["domain_sales/README.md"], "# sales\n\nDomain `dorv:domain=sales`\n");
}

TEST_F(PagesTest, ANameWithASlashAddsFolderLevelsAndLinksFollowThem) {
  // The name is quoted in the YAML so the slash survives; the page then sits two folders deep, and
  // the bounded context's link is relative to domain_a/b.
  auto pages = Pages(Doc("domain", "\"a/b\"") + Context("c", "\"a/b\""));
  EXPECT_EQ(paths_, (Paths{"README.md", "domain_a/b/README.md", "domain_a/b/bounded-context_c/README.md"}));
  EXPECT_EQ(pages["README.md"], "# Model\n\n## Domains\n\n- [a/b](domain_a/b/README.md) · 1 bc\n");
  EXPECT_EQ(pages["domain_a/b/README.md"],
            "# a/b\n\nDomain `dorv:domain=a/b`\n\n1 bc\n\n## Bounded Contexts\n\n- [c](bounded-context_c/README.md)\n");
}

TEST_F(PagesTest, ANameThatWouldClimbOutOfTheOutputFolderFailsTheBuild) {
  // A path holding a ".." part is refused, so the build fails and its message names both the
  // element and the offending path.
  base::Result<std::vector<docgen::Page>> pages = Build(Doc("domain", "\"x/../..\""), {});
  ASSERT_FALSE(pages.ok());
  EXPECT_EQ(pages.error().Message(),
            "cannot write the page of \"dorv:domain=x/../..\": "
            "its path \"domain_x/../../README.md\" does not stay inside the output directory");
  // Of several, the first in the walk's order is named.
  pages = Build(Doc("domain", "\"0/../..\"") + Doc("domain", "a") + Context("\"../../b\"", "a"), {});
  ASSERT_FALSE(pages.ok());
  EXPECT_EQ(pages.error().Message(),
            "cannot write the page of \"dorv:domain=0/../..\": "
            "its path \"domain_0/../../README.md\" does not stay inside the output directory");
  // With "0" the bad domain comes before domain a in the walk; with "z" it comes after, so domain
  // a's bounded context, whose path also holds a ".." part, is reported first.
  pages = Build(Doc("domain", "\"z/../..\"") + Doc("domain", "a") + Context("\"../../b\"", "a"), {});
  ASSERT_FALSE(pages.ok());
  EXPECT_EQ(pages.error().Message(),
            "cannot write the page of \"dorv:domain=a/bounded-context=../../b\": "
            "its path \"domain_a/bounded-context_../../b/README.md\" does not stay inside the output directory");
  // Elsewhere in the tree but not selected, it writes nothing and so is no obstacle.
  EXPECT_TRUE(Build(Doc("domain", "\"x/../..\"") + Doc("domain", "sales"), {"sales"}).ok());
}

// The bounded context shows its language section where Details would be, and aggregate list items
// carry their own counts, here one invariant.
TEST_F(PagesTest, DetailLinesAreListedAndTheBoundedContextShowsTermsInstead) {
  auto pages =
      Pages(Doc("domain", "sales") +
            Doc("bounded-context", "orders",
                "scope: {domain: sales}\nubiquitousLanguage: [{term: order, definition: a request}]") +
            Doc("aggregate", "order",
                "scope: {domain: sales, boundedContext: orders}\n"
                "identifiedBy: {source: state, field: orderId}\n"
                "invariants: [{name: once, rule: \"cancelled at most once\"}]") +
            Doc("actor", "clerk", "scope: {domain: sales, boundedContext: orders}\nresponsibilities: [files]"));
  EXPECT_EQ(pages["domain_sales/bounded-context_orders/README.md"],
            "# orders\n\nBounded Context `dorv:domain=sales/bounded-context=orders`\n\n1 agg · 1 act\n\n"
            "## Ubiquitous Language\n\n- **order** – a request\n\n"
            "## Aggregates\n\n- [order](aggregate_order/README.md) · 1 inv\n"
            "\n## Actors\n\n- [clerk](actor_clerk.md) ()\n");
  // identifiedBy prints as source.field, and each invariant prints as its quoted name followed by
  // its rule.
  EXPECT_EQ(pages["domain_sales/bounded-context_orders/aggregate_order/README.md"],
            "# order\n\nAggregate `dorv:domain=sales/bounded-context=orders/aggregate=order`\n\n1 inv\n\n"
            "## Details\n\n- identifiedBy: state.orderId\n- invariant \"once\": cancelled at most once\n");
  // An actor without type has one empty tag.
  EXPECT_EQ(
      pages["domain_sales/bounded-context_orders/actor_clerk.md"],
      "# clerk\n\nActor `dorv:domain=sales/bounded-context=orders/actor=clerk`\n\n()\n\n## Details\n\n- - files\n");
}

TEST_F(PagesTest, NothingIsEscapedForMarkdown) {
  // The YAML escapes make the description end in three line breaks; the page keeps the markup as
  // written and still ends with a single line break.
  auto pages = Pages(Doc("domain", "sales", "description: \"*bold* _x_ [a](b) <tag> `c`\\n\\n\\n\""));
  EXPECT_EQ(pages["domain_sales/README.md"], "# sales\n\nDomain `dorv:domain=sales`\n\n*bold* _x_ [a](b) <tag> `c`\n");
}

}  // namespace

namespace {

// Page contents are rendered on the workers; the pages and their order are
// those one thread makes, for the whole model and for parts of it.
TEST_F(PagesTest, WorkersRenderThePagesOneThreadDoes) {
  // Runs only where several CPUs are available.
  DORV_SKIP_WITHOUT_SEVERAL_CPUS();
  const std::string model = tree_testing::ManyDomains();
  auto build = [&](size_t workers, const std::vector<std::string>& path) {
    // The limit is set back to 0 right after the build, before any expectation can fail, so later
    // builds start from the same setting.
    base::LimitWorkers(workers);
    base::Result<std::vector<docgen::Page>> pages = Build(model, path);
    base::LimitWorkers(0);
    EXPECT_TRUE(pages.ok());
    // A failed build yields an empty list, which then also fails the comparison with the
    // one-worker result.
    return pages.ok() ? *pages : std::vector<docgen::Page>{};
  };
  // Three selections: the whole model, one domain, and a two-name path.
  for (const std::vector<std::string>& path : std::vector<std::vector<std::string>>{{}, {"d2"}, {"d3", "c1"}}) {
    SCOPED_TRACE(testing::PrintToString(path));
    const std::vector<docgen::Page> alone = build(1, path);
    // More than ten pages, so several workers have pages to share.
    EXPECT_GT(alone.size(), 10u);
    // Worker counts 0 and 3 must give the same pages, contents and order as a single worker.
    EXPECT_EQ(build(0, path), alone);
    EXPECT_EQ(build(3, path), alone);
  }
}

}  // namespace
