// The sections of their own: relation sentences of commands, events, queries and
// read models, a bounded context's ubiquitous language and a context mapping's body.
#include "docgen/fixture.h"

namespace {

using docgen_testing::Doc;

// Shares the page-building fixture, so each Pages call parses one file and records the written
// paths.
class RelationsTest : public docgen_testing::PagesTest {};

// The folder of the orders bounded context, the prefix of most pages checked below.
const std::string kContext = "domain_sales/bounded-context_orders/";

// Extra YAML lines for the bounded context go after its scope, so a caller can add language and
// ubiquitousLanguage.
std::string Orders(std::string_view contextBody = "") {
  std::string body = "scope: {domain: sales}";
  if (!contextBody.empty()) body.append("\n").append(contextBody);
  return Doc("domain", "sales") + Doc("bounded-context", "orders", body);
}

// Here a command in an aggregate names another aggregate's event, and an unknown one, as plain
// text. A command in a dynamic consistency boundary links the other aggregate's event, and an
// event without a page stays plain.
TEST_F(RelationsTest, CommandNamesEventsItMayNotPublishAndHiddenEventsByPlainName) {
  auto pages = Pages(Orders() + Doc("aggregate", "order", "scope: {domain: sales, boundedContext: orders}") +
                     Doc("aggregate", "invoice", "scope: {domain: sales, boundedContext: orders}") +
                     Doc("dynamic-consistency-boundary", "stock", "scope: {domain: sales, boundedContext: orders}") +
                     // invoiced belongs to another aggregate; missing does not exist.
                     Doc("command", "place",
                         "scope: {domain: sales, boundedContext: orders, aggregate: order}\n"
                         "publishes: [invoiced, missing]") +
                     Doc("event", "invoiced", "scope: {domain: sales, boundedContext: orders, aggregate: invoice}") +
                     // ghost's aggregate does not exist, so the tree shows it nowhere.
                     Doc("command", "reserve",
                         "scope: {domain: sales, boundedContext: orders, "
                         "dynamicConsistencyBoundary: stock}\npublishes: [ghost, invoiced]") +
                     Doc("event", "ghost", "scope: {domain: sales, boundedContext: orders, aggregate: nowhere}") +
                     Doc("command", "noop",
                         "scope: {domain: sales, boundedContext: orders, aggregate: order}\n"
                         "publishes: [7]"));
  // place lists invoiced by plain name, and the invoiced page does not name place as a publisher.
  EXPECT_EQ(pages[kContext + "aggregate_order/command_place.md"],
            "# place\n\nCommand `dorv:domain=sales/bounded-context=orders/aggregate=order/command=place`\n\n"
            "Publishes invoiced, missing.\n");
  // ghost has no page because its aggregate is missing, so it is named plainly; the link to
  // invoiced climbs out of the boundary folder into the other aggregate's folder.
  EXPECT_EQ(pages[kContext + "dynamic-consistency-boundary_stock/command_reserve.md"],
            "# reserve\n\nCommand "
            "`dorv:domain=sales/bounded-context=orders/dynamic-consistency-boundary=stock/command=reserve`\n\n"
            "Publishes ghost, [invoiced](../aggregate_invoice/event_invoiced.md).\n");
  // No sentence: no paragraph on the page, the link alone in the list.
  EXPECT_EQ(pages[kContext + "aggregate_order/command_noop.md"],
            "# noop\n\nCommand `dorv:domain=sales/bounded-context=orders/aggregate=order/command=noop`\n");
  // The list item has no clause after the link, since the non-name 7 is dropped.
  EXPECT_NE(pages[kContext + "aggregate_order/README.md"].find("- [noop](command_noop.md)\n"), std::string::npos);
  // Only reserve counts as a publisher here.
  EXPECT_EQ(pages[kContext + "aggregate_invoice/event_invoiced.md"],
            "# invoiced\n\nEvent `dorv:domain=sales/bounded-context=orders/aggregate=invoice/event=invoiced`\n\n"
            "Published by [reserve](../dynamic-consistency-boundary_stock/command_reserve.md).\n");
}

// The query's sentence names the read model and the actors, dropping the non-name 3 and naming the
// unknown stranger plainly. The read model's projections give a Projects sentence and detail lines
// of context/aggregate/event and rule. A projection with no event appears only as a detail line
// with empty parts.
TEST_F(RelationsTest, QueriesReadTheirReadModelAndReadModelsProjectEvents) {
  auto pages = Pages(
      Orders() + Doc("actor", "clerk", "scope: {domain: sales, boundedContext: orders}\ntype: human") +
      Doc("event", "shipped", "scope: {domain: sales, boundedContext: orders}") +
      Doc("read-model", "summary",
          "scope: {domain: sales, boundedContext: orders}\n"
          "projections: [{boundedContext: orders, event: shipped, rule: adds a row}, {boundedContext: orders, event: "
          "lost, "
          "rule: never}, {rule: no event}]") +
      Doc("query", "status", "scope: {domain: sales, boundedContext: orders}\nreadModel: summary\nactors: [clerk, 3]") +
      Doc("query", "lookup", "scope: {domain: sales, boundedContext: orders}\nactors: [clerk, stranger]"));
  // Reads comes before issued by, joined by a comma.
  EXPECT_EQ(pages[kContext + "query_status.md"],
            "# status\n\nQuery `dorv:domain=sales/bounded-context=orders/query=status`\n\n"
            "Reads [summary](read-model_summary/README.md), issued by [clerk](actor_clerk.md).\n");
  // A query with no read model starts its sentence with Issued by.
  EXPECT_EQ(pages[kContext + "query_lookup.md"],
            "# lookup\n\nQuery `dorv:domain=sales/bounded-context=orders/query=lookup`\n\n"
            "Issued by [clerk](actor_clerk.md), stranger.\n");
  // The free-standing event is found under the key with an empty aggregate part.
  EXPECT_EQ(pages[kContext + "read-model_summary/README.md"],
            "# summary\n\nRead Model `dorv:domain=sales/bounded-context=orders/read-model=summary`\n\n"
            "Projects [shipped](../event_shipped.md), lost.\n\n"
            "## Details\n\n- projects orders//shipped - adds a row\n- projects orders//lost - never\n"
            "- projects // - no event\n");
  // The context page lists the queries with the same clauses in lower case, lookup before status.
  EXPECT_NE(pages[kContext + "README.md"].find(
                "## Queries\n\n"
                "- [lookup](query_lookup.md) – issued by [clerk](actor_clerk.md), stranger\n"
                "- [status](query_status.md) – reads [summary](read-model_summary/README.md), issued by "
                "[clerk](actor_clerk.md)\n"),
            std::string::npos)
      << pages[kContext + "README.md"];
}

// Entries sort by the bytes of their term, so the entry with no term comes first with empty bold
// markers, and Auftrag comes before Lieferung; the language line opens the section.
TEST_F(RelationsTest, UbiquitousLanguageIsSortedByTermWithAvoidNotesAndTranslations) {
  auto pages =
      Pages(Orders("language: de\n"
                   "ubiquitousLanguage:\n"
                   "  - term: Lieferung\n"
                   "    definition: Die Zustellung.\n"
                   "  - term: Auftrag\n"
                   "    definition: Ein angenommener Kaufwunsch.\n"
                   "    avoid:\n"
                   "      - {term: Bestellung, reason: too vague}\n"
                   "      - {term: \"say \\\"no\\\"\"}\n"
                   "    translations:\n"
                   "      - language: en\n"
                   "        term: order\n"
                   "        definition: an accepted purchase request\n"
                   "        avoid: [{term: purchase}, {term: po, reason: jargon}]\n"
                   "  - definition: no term"));
  // Avoid notes become nested italic items with the reason after them and inner quotes
  // backslash-escaped. A translation is one nested item with its language in backticks and its own
  // avoid notes on the same line.
  EXPECT_EQ(pages[kContext + "README.md"],
            "# orders\n\nBounded Context `dorv:domain=sales/bounded-context=orders`\n\n"
            "## Ubiquitous Language\n\n"
            "Written in `de`.\n\n"
            "- **** – no term\n"
            "- **Auftrag** – Ein angenommener Kaufwunsch.\n"
            "  - _Avoid the term \"Bestellung\"._ too vague\n"
            "  - _Avoid the term \"say \\\"no\\\"\"._\n"
            "  - `en` **order** – an accepted purchase request _Avoid the term \"purchase\"._ "
            "_Avoid the term \"po\"._ jargon\n"
            "- **Lieferung** – Die Zustellung.\n");
}

TEST_F(RelationsTest, UbiquitousLanguageWithoutLanguageOrItems) {
  auto pages = Pages(Orders("ubiquitousLanguage: [{term: order, definition: a request}]"));
  // Without a language the section starts straight with its items.
  EXPECT_EQ(pages[kContext + "README.md"],
            "# orders\n\nBounded Context `dorv:domain=sales/bounded-context=orders`\n\n"
            "## Ubiquitous Language\n\n- **order** – a request\n");
  // An empty list writes no section at all, although a language is set.
  pages = Pages(Orders("language: en\nubiquitousLanguage: []"));
  EXPECT_EQ(pages[kContext + "README.md"], "# orders\n\nBounded Context `dorv:domain=sales/bounded-context=orders`\n");
}

// Directional mappings name each side by its role; a side that names no element, or names only a
// domain, appears as plain or empty text.
TEST_F(RelationsTest, DirectionalMappingsNameTheirRolesAndTerms) {
  auto pages = Pages(Orders() + Doc("bounded-context", "billing", "scope: {domain: sales}") +
                     Doc("external-system", "bank", "scope: {domain: sales}\ndirection: outbound") +
                     Doc("context-mapping", "orders-to-billing",
                         "type: customer-supplier\n"
                         "customer: {domain: sales, boundedContext: orders}\n"
                         "supplier: {domain: sales, boundedContext: billing}\n"
                         "terms: [{customer: invoice-request, supplier: invoice}, {supplier: payment}]") +
                     Doc("context-mapping", "bank-feed",
                         "type: open-host-service\n"
                         "host: {domain: sales, externalSystem: bank}\n"
                         "consumer: {domain: sales, boundedContext: vanished}") +
                     Doc("context-mapping", "bare", "type: anti-corruption-layer\ndownstream: {domain: sales}"));
  // Each term line pairs the customer's term in the customer context with the supplier's term; a
  // missing customer term leaves an empty slot, hence the double space.
  EXPECT_EQ(pages["context-mapping_orders-to-billing.md"],
            "# orders-to-billing\n\nContext Mapping `dorv:context-mapping=orders-to-billing`\n\n"
            "customer-supplier: customer [orders](domain_sales/bounded-context_orders/README.md), "
            "supplier [billing](domain_sales/bounded-context_billing/README.md)\n\n"
            "## Terms\n\n"
            "- invoice-request in [orders](domain_sales/bounded-context_orders/README.md) corresponds to invoice in "
            "[billing](domain_sales/bounded-context_billing/README.md)\n"
            "-  in [orders](domain_sales/bounded-context_orders/README.md) corresponds to payment in "
            "[billing](domain_sales/bounded-context_billing/README.md)\n");
  // An external system's page is a file directly under its domain; the vanished consumer has no
  // page and is named plainly.
  EXPECT_EQ(pages["context-mapping_bank-feed.md"],
            "# bank-feed\n\nContext Mapping `dorv:context-mapping=bank-feed`\n\n"
            "open-host-service: host [bank](domain_sales/external-system_bank.md), consumer vanished\n");
  // bare gives only a downstream domain and no upstream, so both slots print empty, downstream
  // first.
  EXPECT_EQ(pages["context-mapping_bare.md"],
            "# bare\n\nContext Mapping `dorv:context-mapping=bare`\n\nanti-corruption-layer: downstream , upstream \n");
}

TEST_F(RelationsTest, SymmetricMappingsListParticipantsAndNoTerms) {
  auto pages =
      Pages(Orders() + Doc("bounded-context", "billing", "scope: {domain: sales}") +
            Doc("context-mapping", "kernel",
                "type: shared-kernel\n"
                "participants: [{domain: sales, boundedContext: orders}, {domain: sales, boundedContext: billing}]\n"
                "terms: [{customer: a, supplier: b}]") +
            Doc("context-mapping", "apart", "type: separate-ways\nparticipants: [{domain: sales}]"));
  // Participants are listed in the order given, and the kernel's terms are left out.
  EXPECT_EQ(pages["context-mapping_kernel.md"],
            "# kernel\n\nContext Mapping `dorv:context-mapping=kernel`\n\n"
            "shared-kernel: participants [orders](domain_sales/bounded-context_orders/README.md), "
            "[billing](domain_sales/bounded-context_billing/README.md)\n");
  // A participant with only a domain prints as nothing, leaving a trailing space after
  // participants.
  EXPECT_EQ(pages["context-mapping_apart.md"],
            "# apart\n\nContext Mapping `dorv:context-mapping=apart`\n\nseparate-ways: participants \n");
}

}  // namespace
