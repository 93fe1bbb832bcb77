// The shape of the display tree: which element goes under which parent, in what
// order, where a node's location points, and how a model path narrows the tree.
#include "tree/builder.h"

#include <set>

#include "model/kinds.h"
#include "tree/fixture.h"

namespace {

using tree_testing::Doc;
using tree_testing::kDomainStorytelling;
using tree_testing::kGivenWhenThen;
using tree_testing::Lines;

// As the expected values show, Build turns model text into a tree, At follows a path of names down
// from a node, and ChildrenOf gives a node's children as "kind name" lines.
class BuilderTest : public tree_testing::TreeTest {};

// Context puts a bounded context in the given domain, sales unless another is passed.
std::string Sales() { return Doc("domain", "sales"); }
std::string Context(std::string_view name, std::string_view domain = "sales") {
  return Doc("bounded-context", name, "scope: {domain: " + std::string(domain) + "}");
}

// A subdomain whose domain does not exist is placed nowhere, so the root has no children. The root
// is kind model, with no name, a zero location and no document, and Narrow with no segments
// returns the root itself.
TEST_F(BuilderTest, EmptyModelGivesBareRoot) {
  tree::NodePtr root = Build(Doc("subdomain", "core", "scope: {domain: nowhere}\ntype: core"));
  EXPECT_EQ(root->Kind, "model");
  EXPECT_EQ(root->Name, "");
  EXPECT_TRUE(root->Children.empty());
  EXPECT_TRUE(root->Location.IsZero());
  EXPECT_FALSE(root->Document.Exists());
  base::Result<tree::NodePtr> narrowed = tree::Narrow(root, {});
  ASSERT_TRUE(narrowed.ok());
  EXPECT_EQ(narrowed->get(), root.get());
}

// Under the root, domains sort by name (sales before zeta). Under a domain the children come in a
// fixed kind order: subdomains, bounded contexts, process managers, event handlers, policies,
// external systems, domain stories. Within one kind they sort by name, as billing before ordering
// shows.
TEST_F(BuilderTest, DomainChildrenComeInKindGroupsEachSortedByName) {
  tree::NodePtr root = Build(Doc("domain", "zeta") + Sales() + Context("ordering") + Context("billing") +
                             Doc("subdomain", "core", "scope: {domain: sales}\ntype: core") +
                             Doc("process-manager", "fulfilment", "scope: {domain: sales}") +
                             Doc("policy", "refund", "scope: {domain: sales}") +
                             Doc("event-handler", "mailer", "scope: {domain: sales}") +
                             Doc("external-system", "bank", "scope: {domain: sales}") +
                             Doc("domain-story", "buying", "scope: {domain: sales}", kDomainStorytelling));
  EXPECT_EQ(ChildrenOf(*root), (Lines{"domain sales", "domain zeta"}));
  EXPECT_EQ(ChildrenOf(At(root, {"sales"})), (Lines{
                                                 "subdomain core",
                                                 "bounded-context billing",
                                                 "bounded-context ordering",
                                                 "process-manager fulfilment",
                                                 "event-handler mailer",
                                                 "policy refund",
                                                 "external-system bank",
                                                 "domain-story buying",
                                             }));
}

// Byte order puts order first as a prefix, then order-line before order1, because '-' has a lower
// byte value than '1'.
TEST_F(BuilderTest, NamesSortAsBytes) {
  tree::NodePtr root = Build(Sales() + Context("order1") + Context("order-line") + Context("order"));
  EXPECT_EQ(ChildrenOf(At(root, {"sales"})),
            (Lines{"bounded-context order", "bounded-context order-line", "bounded-context order1"}));
}

// Elements scoped to a bounded context go under it grouped by kind, in the order aggregate,
// dynamic-consistency-boundary, event, read-model, query, entity, value-object, domain-service,
// actor. An event that also names an aggregate goes under that aggregate instead.
TEST_F(BuilderTest, BoundedContextChildrenFollowTheirScope) {
  std::string in = "scope: {domain: sales, boundedContext: billing}";
  tree::NodePtr root =
      Build(Sales() + Context("billing") + Context("other", "elsewhere") + Doc("actor", "clerk", in + "\ntype: human") +
            Doc("domain-service", "pricing", in) + Doc("value-object", "money", in) + Doc("entity", "line", in) +
            Doc("query", "open-invoices", in + "\nreadModel: invoices") + Doc("read-model", "invoices", in) +
            Doc("event", "invoice-sent", in) + Doc("dynamic-consistency-boundary", "credit", in) +
            Doc("aggregate", "invoice", in) +
            Doc("event", "invoice-paid", "scope: {domain: sales, boundedContext: billing, aggregate: invoice}") +
            Doc("event", "lost", "scope: {domain: sales, boundedContext: billing, aggregate: missing}") +
            Doc("aggregate", "stray", "scope: {domain: sales, boundedContext: other}"));
  EXPECT_EQ(ChildrenOf(At(root, {"sales", "billing"})), (Lines{
                                                            "aggregate invoice",
                                                            "dynamic-consistency-boundary credit",
                                                            "event invoice-sent",
                                                            "read-model invoices",
                                                            "query open-invoices",
                                                            "entity line",
                                                            "value-object money",
                                                            "domain-service pricing",
                                                            "actor clerk",
                                                        }));
  EXPECT_EQ(ChildrenOf(At(root, {"sales", "billing", "invoice"})), (Lines{"event invoice-paid"}));
  // The bounded context "other" names another domain, so neither it nor its
  // aggregate is shown; the event of a missing aggregate is shown nowhere either.
  EXPECT_EQ(ChildrenOf(At(root, {"sales"})), (Lines{"bounded-context billing"}));
}

// Commands, events and features that name an aggregate, a dynamic-consistency-boundary, a read
// model or a process manager go under that unit, in the order command, event, feature. The command
// loose names no unit, so it appears under neither invoice nor credit.
TEST_F(BuilderTest, UnitsHoldTheirCommandsEventsAndFeatures) {
  std::string in = "scope: {domain: sales, boundedContext: billing";
  tree::NodePtr root =
      Build(Sales() + Context("billing") + Doc("aggregate", "invoice", in + "}") +
            Doc("dynamic-consistency-boundary", "credit", in + "}") + Doc("read-model", "invoices", in + "}") +
            Doc("process-manager", "dunning", "scope: {domain: sales}") +
            Doc("command", "send", in + ", aggregate: invoice}") +
            Doc("command", "grant", in + ", dynamicConsistencyBoundary: credit}") + Doc("command", "loose", in + "}") +
            Doc("event", "sent", in + ", aggregate: invoice}") +
            Doc("feature", "sending", in + ", aggregate: invoice}", kGivenWhenThen) +
            Doc("feature", "granting", in + ", dynamicConsistencyBoundary: credit}", kGivenWhenThen) +
            Doc("feature", "listing", in + ", readModel: invoices}", kGivenWhenThen) +
            Doc("feature", "reminding", "scope: {domain: sales, processManager: dunning}", kGivenWhenThen) +
            Doc("feature", "misplaced", in + ", processManager: dunning}", kGivenWhenThen));
  EXPECT_EQ(ChildrenOf(At(root, {"sales", "billing", "invoice"})),
            (Lines{"command send", "event sent", "feature sending"}));
  EXPECT_EQ(ChildrenOf(At(root, {"sales", "billing", "credit"})), (Lines{"command grant", "feature granting"}));
  EXPECT_EQ(ChildrenOf(At(root, {"sales", "billing", "invoices"})), (Lines{"feature listing"}));
  // A process manager's feature names no bounded context; one that does is shown nowhere.
  EXPECT_EQ(ChildrenOf(At(root, {"sales", "dunning"})), (Lines{"feature reminding"}));
}

// A context mapping appears under every domain named in any of its role keys: pays under sales and
// billing, kernel once under sales although it names sales twice, and odd under billing through
// host although its type is partnership.
TEST_F(BuilderTest, ContextMappingsStandUnderEveryDomainTheyTouch) {
  tree::NodePtr root =
      Build(Sales() + Doc("domain", "billing") + Doc("domain", "other") + Context("ordering") +
            Context("invoicing", "billing") +
            Doc("context-mapping", "pays",
                "type: customer-supplier\ncustomer: {domain: sales, boundedContext: ordering}\n"
                "supplier: {domain: billing, boundedContext: invoicing}") +
            Doc("context-mapping", "kernel",
                "type: shared-kernel\nparticipants:\n  - {domain: sales, boundedContext: ordering}\n"
                "  - {domain: sales, boundedContext: ordering}") +
            // Role keys count whatever the type says.
            Doc("context-mapping", "odd", "type: partnership\nhost: {domain: billing, boundedContext: invoicing}"));
  EXPECT_EQ(ChildrenOf(At(root, {"sales"})),
            (Lines{"bounded-context ordering", "context-mapping kernel", "context-mapping pays"}));
  EXPECT_EQ(ChildrenOf(At(root, {"billing"})),
            (Lines{"bounded-context invoicing", "context-mapping odd", "context-mapping pays"}));
  EXPECT_TRUE(At(root, {"other"}).Children.empty());
  const tree::Node& underSales = At(root, {"sales", "pays"});
  const tree::Node& underBilling = At(root, {"billing", "pays"});
  // The two pays nodes are separate objects, but they share one location and one set of tags.
  EXPECT_NE(&underSales, &underBilling);
  EXPECT_EQ(underSales.Location, underBilling.Location);
  EXPECT_EQ(underSales.Tags, underBilling.Tags);
  // The domain's stats line counts its one bounded context and two context mappings.
  EXPECT_EQ(At(root, {"sales"}).Stats, (Lines{"1 bc \u00b7 2 cm"}));
}

// A kind whose row places it where no parent draws it would vanish from the tree.
TEST_F(BuilderTest, EveryKindOfTheTableIsDrawn) {
  // Every kind in the table gets one document named after the kind, all with a scope reaching down
  // to the invoice aggregate. feature and domain-story use their extension API versions.
  const std::string scope = "scope: {domain: sales, boundedContext: billing, aggregate: invoice}";
  std::string text = Sales() + Context("billing") + Doc("aggregate", "invoice", scope) +
                     Doc("context-mapping", "pays", "customer: {domain: sales, boundedContext: billing}");
  for (const model::KindRow& row : model::kKindRows) {
    std::string_view apiVersion = row.Kind == "feature"        ? kGivenWhenThen
                                  : row.Kind == "domain-story" ? kDomainStorytelling
                                                               : testing_model::kCore;
    text += Doc(row.Kind, row.Kind, scope, apiVersion);
  }
  std::set<std::string> drawn;
  tree::NodePtr root = Build(text);
  std::vector<const tree::Node*> pending = {root.get()};
  // A depth-first walk with an explicit stack records the kind of every node it reaches.
  while (!pending.empty()) {
    const tree::Node* node = pending.back();
    pending.pop_back();
    drawn.insert(node->Kind);
    for (const tree::NodePtr& child : node->Children) pending.push_back(child.get());
  }
  // drawn is a set, so each count is 0 or 1; a kind missing from the tree gives 0 and names itself
  // in the failure.
  for (const model::KindRow& row : model::kKindRows) EXPECT_EQ(drawn.count(std::string(row.Kind)), 1u) << row.Kind;
}

TEST_F(BuilderTest, NodeCarriesKindNameLocationAndDocument) {
  // Build also takes pairs of file name and text. b.dorv.yaml starts with a comment line, so its
  // element lies one line lower than the one in a.dorv.yaml (5 against 4), with column 7 in both.
  tree::NodePtr root = Build({{"a.dorv.yaml", Sales()}, {"b.dorv.yaml", "# first line\n" + Context("billing")}});
  const tree::Node& domain = At(root, {"sales"});
  EXPECT_EQ(domain.Kind, "domain");
  EXPECT_EQ(domain.Location, (diag::Location{"a.dorv.yaml", 4, 7}));
  const tree::Node& context = At(root, {"sales", "billing"});
  EXPECT_EQ(context.Location, (diag::Location{"b.dorv.yaml", 5, 7}));
  // The node's document is the first document parsed from the second file, which is kept in
  // files_.
  EXPECT_EQ(context.Document.Root(), files_[1].Documents()[0]);
  EXPECT_EQ(context.Severity, tree::Severity::kNone);
}

class NarrowTest : public tree_testing::TreeTest {
 protected:
  // The shared tree holds sales with billing and ordering, and an aggregate order under ordering.
  void SetUp() override {
    root_ = Build(Sales() + Context("billing") + Context("ordering") +
                  Doc("aggregate", "order", "scope: {domain: sales, boundedContext: ordering}"));
  }
  tree::NodePtr root_;
};

// A path matching a single node yields that very node of the tree, for a bounded context and for
// an aggregate two levels down.
TEST_F(NarrowTest, OneMatchIsTheTreeNodeItself) {
  base::Result<tree::NodePtr> billing = tree::Narrow(root_, {"sales", "billing"});
  ASSERT_TRUE(billing.ok()) << billing.error().Message();
  EXPECT_EQ(billing->get(), &At(root_, {"sales", "billing"}));
  base::Result<tree::NodePtr> order = tree::Narrow(root_, {"sales", "ordering", "order"});
  ASSERT_TRUE(order.ok());
  EXPECT_EQ((*order)->Kind, "aggregate");
}

// Both a subdomain and a bounded context are named billing. Narrow returns a new unnamed model
// node holding both in the tree's kind order, and its children are the tree's own nodes, not
// copies.
TEST_F(NarrowTest, SeveralMatchesAreGroupedUnderAModelNode) {
  root_ = Build(Sales() + Context("billing") + Doc("subdomain", "billing", "scope: {domain: sales}\ntype: core"));
  base::Result<tree::NodePtr> both = tree::Narrow(root_, {"sales", "billing"});
  ASSERT_TRUE(both.ok());
  EXPECT_EQ((*both)->Kind, "model");
  EXPECT_EQ((*both)->Name, "");
  EXPECT_EQ(ChildrenOf(**both), (Lines{"subdomain billing", "bounded-context billing"}));
  EXPECT_EQ((*both)->Children[1].get(), At(root_, {"sales"}).Children[1].get());
}

// The message names the segment that failed and the segments matched before it, joined by slashes,
// or "model root" when the first segment fails. Matching is case-sensitive, so Sales fails.
TEST_F(NarrowTest, SegmentThatMatchesNothingNamesThePathBeforeIt) {
  struct Case {
    std::vector<std::string> Segments;
    std::string Message;
  };
  for (const Case& c : std::vector<Case>{
           {{"nope"}, R"(no element "nope" under model root)"},
           {{"Sales"}, R"(no element "Sales" under model root)"},
           {{"sales", "nope"}, R"(no element "nope" under "sales")"},
           {{"sales", "billing", "nope"}, R"(no element "nope" under "sales/billing")"},
       }) {
    base::Result<tree::NodePtr> narrowed = tree::Narrow(root_, c.Segments);
    ASSERT_FALSE(narrowed.ok());
    EXPECT_EQ(narrowed.error().Message(), c.Message);
  }
}

}  // namespace
