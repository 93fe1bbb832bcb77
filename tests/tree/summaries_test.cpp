// The tags, statistics and detail lines of every kind, and the summary helpers.
#include <gtest/gtest.h>

#include "case_name.h"
#include "tree/fixture.h"
#include "tree/support.h"
#include "yaml/reader.h"

namespace {

using tree_testing::Doc;
using tree_testing::kDomainStorytelling;
using tree_testing::kGivenWhenThen;
using tree_testing::Lines;

// Plural gives nothing for a count of 0 and adds no plural ending, so AppendStat can take its
// result as it is. AppendStat skips empty parts and joins the rest with a middle dot, so "2 sub"
// and "1 bc" give "2 sub · 1 bc" with no stray dot from the empty calls.
TEST(SummaryHelpers, PluralAppendStatAndJoinComma) {
  EXPECT_EQ(tree::Plural(0, "agg"), "");
  EXPECT_EQ(tree::Plural(1, "agg"), "1 agg");
  EXPECT_EQ(tree::Plural(12, "inv"), "12 inv");
  std::string summary;
  tree::AppendStat(summary, "");
  EXPECT_EQ(summary, "");
  tree::AppendStat(summary, "2 sub");
  tree::AppendStat(summary, "");
  tree::AppendStat(summary, "1 bc");
  EXPECT_EQ(summary, "2 sub \u00b7 1 bc");
  // JoinComma gives the empty string for no items and puts a comma and a space between items.
  EXPECT_EQ(tree::JoinComma({}), "");
  EXPECT_EQ(tree::JoinComma({"a", "b", "c"}), "a, b, c");
}

// SchemaSummary lists the text keys of the mapping under properties, sorted, inside braces. The
// numeric key 7 is left out and nested properties are not entered. Anything other than a non-empty
// properties mapping gives the empty string.
TEST(SummaryHelpers, SchemaSummaryListsTheSortedTextKeysOfProperties) {
  struct Case {
    std::string Yaml;
    std::string Summary;
  };
  // Keys come out sorted whatever their order in the text, so currency before amount gives
  // {amount, currency}. b's value holds its own properties and a's value is a plain number, yet
  // both keys are listed.
  for (const Case& c : std::vector<Case>{
           {"properties: {currency: {}, amount: {}, 7: {}}", "{amount, currency}"},
           {"properties: {b: {properties: {z: {}}}, a: 1}", "{a, b}"},
           {"properties: {}", ""},
           {"properties: [a, b]", ""},
           {"type: object", ""},
           {"just text", ""},
       }) {
    // The text is read as YAML, and the root of its first document becomes the schema node,
    // labelled with a file name.
    auto documents = yaml::ReadAll(c.Yaml);
    // Parsing must succeed before the first document is taken, or indexing it would be out of
    // range.
    ASSERT_TRUE(documents.ok());
    std::string file = "s.yaml";
    ast::Node schema = ast::NewNode((*documents)[0]->tree(), (*documents)[0]->Root(), file);
    // The YAML text is printed with any failure so that the failing case can be told apart.
    EXPECT_EQ(tree::SchemaSummary(schema), c.Summary) << c.Yaml;
  }
}

// One node's summary: where it stands in the tree and what it shows with details.
struct SummaryCase {
  std::string Label;
  std::string Documents;
  std::vector<std::string> Path;
  tree_testing::Lines Tags;
  tree_testing::Lines Stats;
  tree_testing::Lines Lines;
};
// This lets gtest print a failing parameter as its label instead of the raw bytes of the struct.
void PrintTo(const SummaryCase& c, std::ostream* os) { *os << c.Label; }

// One domain, bounded context and aggregate: the frame that most of the cases below add their node
// to.
std::string Base() {
  return Doc("domain", "sales") + Doc("bounded-context", "billing", "scope: {domain: sales}") +
         Doc("aggregate", "invoice", "scope: {domain: sales, boundedContext: billing}");
}
// These are the scope strings for a node placed directly in billing and for one placed inside the
// invoice aggregate.
const std::string kInBilling = "scope: {domain: sales, boundedContext: billing}";
const std::string kInInvoice = "scope: {domain: sales, boundedContext: billing, aggregate: invoice}";

// Cases for nodes that hold other nodes. An aggregate counts all its invariants, including the
// bare 3, which shows as an empty invariant. An identity reads as state.orderId, static "main" or
// generated/uuid, and an unknown source shows none. The boundary counts its command and its
// consults, and its lines list only its own invariant.
std::vector<SummaryCase> StructuralCases() {
  // A domain's groups join into one statistic, and a domain without children has none. A
  // subdomain's boundedContexts keep document order and drop the non-text 5. A bounded context
  // counts only events scoped straight to it: paid and sent sit under invoice, so "1 evt" is loose
  // alone. A language item that is not a mapping shows as an empty term, avoided terms are
  // indented two spaces, and translations are not shown.
  return {
      {"domain counts its groups in one statistic",
       Doc("domain", "sales") + Doc("subdomain", "core", "scope: {domain: sales}\ntype: core") +
           Doc("subdomain", "edge", "scope: {domain: sales}\ntype: generic") +
           Doc("bounded-context", "billing", "scope: {domain: sales}"),
       {"sales"},
       {},
       {"2 sub \u00b7 1 bc"},
       {}},
      {"domain without children has no statistic", Doc("domain", "sales"), {"sales"}, {}, {}, {}},
      {"domain counts every group",
       Doc("domain", "sales") + Doc("process-manager", "p", "scope: {domain: sales}") +
           Doc("event-handler", "h", "scope: {domain: sales}") + Doc("policy", "q", "scope: {domain: sales}") +
           Doc("external-system", "x", "scope: {domain: sales}") +
           Doc("context-mapping", "m",
               "type: customer-supplier\ncustomer: {domain: sales, boundedContext: a}\n"
               "supplier: {domain: sales, boundedContext: b}") +
           Doc("domain-story", "s", "scope: {domain: sales}", kDomainStorytelling),
       {"sales"},
       {},
       {"1 pm \u00b7 1 eh \u00b7 1 pol \u00b7 1 es \u00b7 1 cm \u00b7 1 story"},
       {}},
      {"subdomain shows its type and its bounded contexts in document order",
       Doc("domain", "sales") + Doc("subdomain", "core",
                                    "scope: {domain: sales}\ntype: core\nboundedContexts: [ordering, 5, billing]\n"
                                    "description: The heart of it"),
       {"sales", "core"},
       {"core"},
       {"ordering, billing"},
       {"description: The heart of it"}},
      {"subdomain without type has one empty tag",
       Doc("domain", "sales") + Doc("subdomain", "core", "scope: {domain: sales}"),
       {"sales", "core"},
       {""},
       {},
       {}},
      {"bounded context counts only its free-standing events",
       Base() + Doc("aggregate", "credit", kInBilling) + Doc("aggregate", "refund", kInBilling) +
           Doc("event", "paid", kInInvoice) + Doc("event", "sent", kInInvoice) + Doc("event", "loose", kInBilling),
       {"sales", "billing"},
       {},
       {"3 agg \u00b7 1 evt"},
       {}},
      {"bounded context counts every group",
       Doc("domain", "sales") + Doc("bounded-context", "billing", "scope: {domain: sales}") +
           Doc("dynamic-consistency-boundary", "d", kInBilling) + Doc("read-model", "r", kInBilling) +
           Doc("query", "q", kInBilling) + Doc("entity", "e", kInBilling) + Doc("value-object", "v", kInBilling) +
           Doc("domain-service", "s", kInBilling) + Doc("actor", "a", kInBilling),
       {"sales", "billing"},
       {},
       {"1 dcb \u00b7 1 rm \u00b7 1 qry \u00b7 1 ent \u00b7 1 vo \u00b7 1 ds \u00b7 1 act"},
       {}},
      {"bounded context lists its ubiquitous language",
       Doc("domain", "sales") + Doc("bounded-context", "billing",
                                    "scope: {domain: sales}\nlanguage: en\nubiquitousLanguage:\n"
                                    "  - term: order\n    definition: an accepted purchase request\n"
                                    "    translations: [{language: de, term: Auftrag}]\n"
                                    "    avoid:\n      - {term: purchase, reason: too vague}\n      - {term: po}\n"
                                    "  - just text"),
       {"sales", "billing"},
       {},
       {},
       {R"(term "order": an accepted purchase request)", R"(  avoid "purchase": too vague)", R"(  avoid "po")",
        R"(term "": )"}},
      {"aggregate counts commands, events, invariants and features",
       Base() + Doc("command", "send", kInInvoice) + Doc("command", "void", kInInvoice) +
           Doc("feature", "sending", kInInvoice, kGivenWhenThen) +
           Doc("aggregate", "order",
               "scope: {domain: sales, boundedContext: billing}\nidentifiedBy: {source: state, field: orderId}\n"
               "invariants:\n  - {name: positive, rule: total above zero}\n  - {name: no-rule}\n  - 3") +
           Doc("command", "place", "scope: {domain: sales, boundedContext: billing, aggregate: order}") +
           Doc("command", "cancel", "scope: {domain: sales, boundedContext: billing, aggregate: order}") +
           Doc("feature", "placing", "scope: {domain: sales, boundedContext: billing, aggregate: order}",
               kGivenWhenThen),
       {"sales", "billing", "order"},
       {},
       {"2 cmd \u00b7 3 inv \u00b7 1 feat"},
       {"identifiedBy: state.orderId", R"(invariant "positive": total above zero)", R"(invariant "no-rule": )",
        R"(invariant "": )"}},
      {"aggregate with a static identity",
       Base() + Doc("aggregate", "ledger", kInBilling + "\nidentifiedBy: {source: static, value: main}"),
       {"sales", "billing", "ledger"},
       {},
       {},
       {R"(identifiedBy: static "main")"}},
      {"aggregate with a generated identity",
       Base() + Doc("aggregate", "ledger", kInBilling + "\nidentifiedBy: {source: generated, generator: uuid}"),
       {"sales", "billing", "ledger"},
       {},
       {},
       {"identifiedBy: generated/uuid"}},
      {"aggregate with an unknown identity source shows none",
       Base() + Doc("aggregate", "ledger", kInBilling + "\nidentifiedBy: {source: magic, field: x}"),
       {"sales", "billing", "ledger"},
       {},
       {},
       {}},
      {"dynamic consistency boundary shows commands, consults and only its invariants",
       Base() +
           Doc("dynamic-consistency-boundary", "credit",
               kInBilling + "\nidentifiedBy: [customerId]\nconsults: [{event: a}, {event: b}]\n"
                            "invariants: [{name: limit, rule: stay below the limit}]") +
           Doc("command", "grant",
               "scope: {domain: sales, boundedContext: billing, dynamicConsistencyBoundary: credit}"),
       {"sales", "billing", "credit"},
       {},
       {"1 cmd \u00b7 2 consult"},
       {R"(invariant "limit": stay below the limit)"}},
  };
}

// Cases for member nodes. Non-text items are dropped from text lists, such as 42 in publishes, 7
// in actors and 3 in responsibilities. An item that stands for a structure still counts and shows
// empty, such as function 5 or scenario 4. A timer reaction quotes its name while an event
// reaction does not, and a reaction without when reads "on event : ". An empty direction stays as
// an empty statistic while an empty category drops. One scenario or sentence is singular, and a
// block rule keeps its line breaks and its final line feed.
std::vector<SummaryCase> MemberCases() {
  // An event lists, sorted, the commands of its own bounded context that publish it, once each
  // even though cancel publishes it twice; elsewhere, which sits in context other, is left out. A
  // read model counts all three projections, and the bare 9 shows as "projects // - ". An empty
  // aggregate leaves a double slash. An empty readModel text still gives the arrow, and a non-text
  // one gives none. An entity shows no line for a generated identity, unlike an aggregate.
  return {
      {"command lists the text items it publishes",
       Base() + Doc("command", "place", kInInvoice + "\npublishes: [order-placed, 42]"),
       {"sales", "billing", "invoice", "place"},
       {},
       {"\u2192 order-placed"},
       {}},
      {"command shows publishes, actors, data and constraints",
       Base() + Doc("command", "send",
                    kInInvoice + "\npublishes: [sent, mailed]\nactors: [clerk, 7, robot]\n"
                                 "data: {properties: {to: {}, amount: {}}}\n"
                                 "constraints: [{name: open-only, rule: the invoice is open}]"),
       {"sales", "billing", "invoice", "send"},
       {},
       {"\u2192 sent, mailed", "by clerk, robot"},
       {"data: {amount, to}", R"(constraint "open-only": the invoice is open)"}},
      {"event without publishers has no statistic",
       Base() + Doc("event", "sent", kInInvoice + "\ndata: 5"),
       {"sales", "billing", "invoice", "sent"},
       {},
       {},
       {}},
      {"event lists the commands that may publish it, by name",
       Base() + Doc("command", "ship", kInInvoice + "\npublishes: [sent]") +
           Doc("command", "cancel", kInInvoice + "\npublishes: [sent, sent]") +
           Doc("command", "elsewhere",
               "scope: {domain: sales, boundedContext: other, aggregate: invoice}\n"
               "publishes: [sent]") +
           Doc("event", "sent", kInInvoice + "\ndata: {properties: {id: {}}}"),
       {"sales", "billing", "invoice", "sent"},
       {},
       {"\u2190 cancel, ship"},
       {"data: {id}"}},
      {"read model counts projections and features and shows each projection",
       Base() +
           Doc("read-model", "invoices",
               kInBilling + "\nparadigm: document\nprojections:\n"
                            "  - {boundedContext: billing, event: invoice-sent, rule: adds a row}\n"
                            "  - {boundedContext: billing, aggregate: invoice, event: paid, rule: marks it}\n"
                            "  - 9") +
           Doc("feature", "a", kInBilling.substr(0, kInBilling.size() - 1) + ", readModel: invoices}", kGivenWhenThen) +
           Doc("feature", "b", kInBilling.substr(0, kInBilling.size() - 1) + ", readModel: invoices}", kGivenWhenThen),
       {"sales", "billing", "invoices"},
       {},
       {"\u2190 3 evt", "2 feat"},
       {"projects billing//invoice-sent - adds a row", "projects billing/invoice/paid - marks it", "projects // - ",
        "paradigm: document"}},
      {"query with an empty read model shows the bare arrow",
       Base() + Doc("query", "find",
                    kInBilling + "\nreadModel: ''\nactors: [clerk]\n"
                                 "constraints: [{name: mine, rule: only own}]"),
       {"sales", "billing", "find"},
       {},
       {"\u2192 ", "by clerk"},
       {R"(constraint "mine": only own)"}},
      {"query without a read model text shows no arrow",
       Base() + Doc("query", "find", kInBilling + "\nreadModel: 3"),
       {"sales", "billing", "find"},
       {},
       {},
       {}},
      {"entity shows identity, schema and invariants",
       Base() + Doc("entity", "currency",
                    kInBilling + "\nidentifiedBy: {source: static, value: EUR}\nschema: {properties: {code: {}}}\n"
                                 "invariants: [{name: iso, rule: three letters}]"),
       {"sales", "billing", "currency"},
       {},
       {"1 inv"},
       {R"(identifiedBy: static "EUR")", "schema: {code}", R"(invariant "iso": three letters)"}},
      {"entity identified from its schema",
       Base() + Doc("entity", "line", kInBilling + "\nidentifiedBy: {source: schema, field: lineId}"),
       {"sales", "billing", "line"},
       {},
       {},
       {"identifiedBy: schema.lineId"}},
      {"entity with a generated identity shows no identity line",
       Base() + Doc("entity", "line", kInBilling + "\nidentifiedBy: {source: generated, generator: uuid}"),
       {"sales", "billing", "line"},
       {},
       {},
       {}},
      {"value object shows schema and invariants",
       Base() + Doc("value-object", "money",
                    kInBilling + "\nschema: {properties: {currency: {}, amount: {}}}\n"
                                 "invariants: [{name: a, rule: r}, {name: b, rule: s}]"),
       {"sales", "billing", "money"},
       {},
       {"2 inv"},
       {"schema: {amount, currency}", R"(invariant "a": r)", R"(invariant "b": s)"}},
      {"domain service lists its functions",
       Base() + Doc("domain-service", "pricing", kInBilling + "\nfunctions: [{name: price}, 5]"),
       {"sales", "billing", "pricing"},
       {},
       {"2 fn"},
       {"function price", "function "}},
      {"actor shows its type and its text responsibilities",
       Base() + Doc("actor", "clerk", kInBilling + "\ntype: human\nresponsibilities: [sends invoices, 3, files them]"),
       {"sales", "billing", "clerk"},
       {"human"},
       {},
       {"- sends invoices", "- files them"}},
      {"actor without type has one empty tag",
       Base() + Doc("actor", "clerk", kInBilling),
       {"sales", "billing", "clerk"},
       {""},
       {},
       {}},
      {"process manager shows guarantee, features and reactions",
       Doc("domain", "sales") +
           Doc("process-manager", "dunning",
               "scope: {domain: sales}\ndeliveryGuarantee: at-least-once\nreactions:\n"
               "  - {when: {timer: reminder-due}, rule: send reminder}\n"
               "  - {when: {boundedContext: billing, event: payment-received}, rule: close the case}\n"
               "  - {rule: nothing}") +
           Doc("feature", "reminding", "scope: {domain: sales, processManager: dunning}", kGivenWhenThen),
       {"sales", "dunning"},
       {},
       {"at-least-once", "1 feat"},
       {R"(on timer "reminder-due": send reminder)", "on event payment-received: close the case",
        "on event : nothing"}},
      {"process manager without guarantee text or features has no statistic",
       Doc("domain", "sales") + Doc("process-manager", "dunning", "scope: {domain: sales}\ndeliveryGuarantee: 1"),
       {"sales", "dunning"},
       {},
       {},
       {}},
      {"event handler shows guarantee and handled events",
       Doc("domain", "sales") + Doc("event-handler", "mailer",
                                    "scope: {domain: sales}\ndeliveryGuarantee: at-most-once\n"
                                    "handles: [{boundedContext: billing, aggregate: invoice, event: sent}]"),
       {"sales", "mailer"},
       {},
       {"at-most-once"},
       {"handles sent"}},
      {"policy shows its guarantee",
       Doc("domain", "sales") + Doc("policy", "refund", "scope: {domain: sales}\ndeliveryGuarantee: at-least-once"),
       {"sales", "refund"},
       {},
       {"at-least-once"},
       {}},
      {"external system with empty texts shows the empty direction only",
       Doc("domain", "sales") + Doc("external-system", "bank", "scope: {domain: sales}\ndirection: ''\ncategory: ''"),
       {"sales", "bank"},
       {},
       {""},
       {}},
      {"external system shows direction and category",
       Doc("domain", "sales") +
           Doc("external-system", "bank", "scope: {domain: sales}\ndirection: ''\ncategory: payments"),
       {"sales", "bank"},
       {},
       {"", "payments"},
       {}},
      {"context mapping shows its type",
       Doc("domain", "sales") +
           Doc("context-mapping", "kernel", "type: shared-kernel\nparticipants: [{domain: sales}]"),
       {"sales", "kernel"},
       {"shared-kernel"},
       {},
       {}},
      {"context mapping without type has one empty tag",
       Doc("domain", "sales") + Doc("context-mapping", "kernel", "participants: [{domain: sales}]"),
       {"sales", "kernel"},
       {""},
       {},
       {}},
      {"feature with one scenario",
       Base() + Doc("feature", "sending",
                    kInInvoice + "\ndescription: How invoices go out\n"
                                 "scenarios: [{name: first}]",
                    kGivenWhenThen),
       {"sales", "billing", "invoice", "sending"},
       {},
       {"1 scenario"},
       {"How invoices go out", "- first"}},
      {"feature with several scenarios",
       Base() + Doc("feature", "sending", kInInvoice + "\nscenarios: [{name: a}, 4]", kGivenWhenThen),
       {"sales", "billing", "invoice", "sending"},
       {},
       {"2 scenarios"},
       {"- a", "- "}},
      {"feature without scenarios",
       Base() + Doc("feature", "sending", kInInvoice, kGivenWhenThen),
       {"sales", "billing", "invoice", "sending"},
       {},
       {},
       {}},
      {"domain story shows the tags it has, its sentences and description",
       Doc("domain", "sales") +
           Doc("domain-story", "buying",
               "scope: {domain: sales}\npointInTime: as-is\ndomainPurity: pure\ndescription: A purchase\n"
               "sentences: [{}]",
               kDomainStorytelling),
       {"sales", "buying"},
       {"as-is", "pure"},
       {"1 sentence"},
       {"A purchase"}},
      {"domain story with several sentences",
       Doc("domain", "sales") + Doc("domain-story", "buying",
                                    "scope: {domain: sales}\ngranularity: fine-grained\nsentences: [{}, {}]",
                                    kDomainStorytelling),
       {"sales", "buying"},
       {"fine-grained"},
       {"2 sentences"},
       {}},
      {"a multi-line rule keeps its line breaks",
       Base() + Doc("aggregate", "ledger",
                    kInBilling + "\ninvariants:\n  - name: balanced\n    rule: |\n"
                                 "      debits equal credits\n      at all times"),
       {"sales", "billing", "ledger"},
       {},
       {"1 inv"},
       {"invariant \"balanced\": debits equal credits\nat all times\n"}},
  };
}

// The fixture provides Build and At, and the parameter interface supplies one SummaryCase to each
// test.
class SummaryTest : public tree_testing::TreeTest, public ::testing::WithParamInterface<SummaryCase> {};

TEST_P(SummaryTest, TagsStatsAndDetailLines) {
  const SummaryCase& c = GetParam();
  // The documents are built with details first and then without, so the details switch is the only
  // difference between the two nodes.
  tree::NodePtr withDetails = Build(c.Documents, true);
  // A path that does not resolve adds a failure and falls back to the root, whose fields then fail
  // the comparisons as well.
  const tree::Node& detailed = At(withDetails, c.Path);
  EXPECT_EQ(detailed.Tags, c.Tags);
  EXPECT_EQ(detailed.Stats, c.Stats);
  // Lines are compared in order, so detail lines must come in the order the node builds them, such
  // as paradigm after the projections.
  EXPECT_EQ(detailed.Lines, c.Lines);
  // Without details only the lines go.
  tree::NodePtr withoutDetails = Build(c.Documents, false);
  const tree::Node& plain = At(withoutDetails, c.Path);
  // Tags and stats must come out the same whether or not details are built.
  EXPECT_EQ(plain.Tags, c.Tags);
  EXPECT_EQ(plain.Stats, c.Stats);
  EXPECT_TRUE(plain.Lines.empty());
}

// The label is turned into the test name. gtest rejects two parameters of one suite with the same
// name, so labels must still differ once they are made into identifiers.
std::string CaseName(const ::testing::TestParamInfo<SummaryCase>& info) {
  return case_name::Identifier(info.param.Label);
}

// Each list gets its own instantiation, so a failing test's name shows Structural or Members
// before the case label.
INSTANTIATE_TEST_SUITE_P(Structural, SummaryTest, ::testing::ValuesIn(StructuralCases()), CaseName);
INSTANTIATE_TEST_SUITE_P(Members, SummaryTest, ::testing::ValuesIn(MemberCases()), CaseName);

}  // namespace
