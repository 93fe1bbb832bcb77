/*
 * Exercises resolver::Resolve, which turns parsed model files into a keyed model plus diagnostics.
 * Each fixture test builds YAML text with testing_model::Doc, and the fixture's Resolve parses it
 * into files_ and resolves it into resolution_. The test then compares the diagnostics against
 * expected lists, either as plain messages or as located findings with their notes, and checks
 * entries of the model's keyed maps. Resolve must run before Findings, Messages or resolution_ are
 * read, and each call replaces both members. The cases cover duplicate keys across files, scope
 * and reference lookups with their suggestions, schema field lookups and context mappings, and
 * they check that findings stay the same across repeated runs and any number of workers.
 */
#include "resolver/resolver.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "model/fixture.h"
#include "model/kinds.h"
#include "several_cpus.h"

namespace {

using testing_model::Doc;
using testing_model::kCore;
using testing_model::kDomainStorytelling;
using testing_model::kGivenWhenThen;
using testing_model::Parse;

// Resolves YAML files given as (path, text) pairs; the files outlive the model.
class ResolverTest : public ::testing::Test {
 protected:
  // Clears files_ first, so only the files of the latest call stay parsed. The pairs are parsed in
  // the order given, and their paths become the file names shown in findings. The returned
  // reference is resolution_, which the next call overwrites.
  const resolver::Resolution& Resolve(std::vector<std::pair<std::string, std::string>> files) {
    files_.clear();
    for (auto& [path, text] : files) files_.push_back(Parse(path, text));
    // Uses the overload without a worker count; the ResolverWorkers test passes one explicitly to
    // compare results.
    resolution_ = resolver::Resolve(files_);
    return resolution_;
  }
  // Single-file tests put all their documents into a file named m.dorv.yaml, so every location
  // they expect reads "@m.dorv.yaml:line:column".
  const resolver::Resolution& Resolve(const std::string& text) { return Resolve({{"m.dorv.yaml", text}}); }

  // "message @line:column" for each diagnostic, then "  note @line:column" for each note.
  std::vector<std::string> Findings() const { return testing_model::FindingLines(resolution_.Diagnostics); }
  // Keeps only the message text and drops locations and notes, for tests that check just the order
  // and wording of findings.
  std::vector<std::string> Messages() const {
    std::vector<std::string> messages;
    for (const diag::Diagnostic& d : resolution_.Diagnostics) messages.push_back(d.Message);
    return messages;
  }

  // files_ and resolution_ are the state every test reads after Resolve; a test that resolves
  // twice sees only the second run in both.
  std::vector<parser::ParsedFile> files_;
  resolver::Resolution resolution_;
};

using Lines = std::vector<std::string>;

// The structure most cases stand on: domain d with bounded contexts b and c.
std::string Base() {
  // Base takes fourteen lines. In the first test, the aggregate appended after it is found at
  // a.dorv.yaml:18:7, while the same document opening b.dorv.yaml is at 4:7, so later expected
  // line numbers count on from these three documents.
  return Doc("domain", "d") + Doc("bounded-context", "b", "scope: {domain: d}") +
         Doc("bounded-context", "c", "scope: {domain: d}");
}

// The files are given in path order. Key d/b/order is defined once in a.dorv.yaml and twice in
// b.dorv.yaml, so both copies in b.dorv.yaml are reported. Each report carries a note at the copy
// in a.dorv.yaml, not at the earlier copy in its own file.
TEST_F(ResolverTest, DuplicatesAcrossFilesKeepTheFirstInPathOrder) {
  std::string aggregate = Doc("aggregate", "order", "scope: {domain: d, boundedContext: b}");
  Resolve({{"a.dorv.yaml", Base() + aggregate}, {"b.dorv.yaml", aggregate + aggregate}});
  EXPECT_EQ(Findings(), (Lines{
                            "duplicate aggregate \"order\" @b.dorv.yaml:4:7",
                            "  first defined here @a.dorv.yaml:18:7",
                            "duplicate aggregate \"order\" @b.dorv.yaml:9:7",
                            "  first defined here @a.dorv.yaml:18:7",
                        }));
  // Only the first definition enters the model, keyed by domain, bounded context and name joined
  // with "/".
  ASSERT_EQ(resolution_.Model.Aggregates().size(), 1u);
  EXPECT_EQ(resolution_.Model.Aggregates().at("d/b/order").Root().File(), "a.dorv.yaml");
  // All duplicate findings share one rule id, are errors and carry an empty documentation URL.
  for (const diag::Diagnostic& d : resolution_.Diagnostics) {
    EXPECT_EQ(d.RuleID, "dorv/structure/duplicate-name");
    EXPECT_EQ(d.Severity, diag::Severity::kError);
    EXPECT_EQ(d.DocumentationURL, "");
  }
}

// Keys include kind and scope. Aggregate order in b and in c are two keys, and an event or entity
// with the same scope and name lives in its own map, so none of the four documents is a duplicate.
TEST_F(ResolverTest, SameNameInAnotherKindOrScopeIsNoDuplicate) {
  Resolve(Base() + Doc("aggregate", "order", "scope: {domain: d, boundedContext: b}") +
          Doc("event", "order", "scope: {domain: d, boundedContext: b}") +
          Doc("aggregate", "order", "scope: {domain: d, boundedContext: c}") +
          Doc("entity", "order", "scope: {domain: d, boundedContext: b}"));
  EXPECT_EQ(Findings(), Lines{});
  EXPECT_EQ(resolution_.Model.Aggregates().size(), 2u);
}

// Each document lacks something a key needs: the name 12, a misspelt kind, an apiVersion other
// than the one the last document uses, a scenario kind under the given-when-then schema, a list
// instead of a map, a missing name, or a kind written as a list. Even the repeated ones give no
// duplicate finding.
TEST_F(ResolverTest, UnkeyableDocumentsAreSkippedSilently) {
  Resolve(Doc("domain", "12") + Doc("domain", "12") + Doc("aggregat", "x", "scope: {domain: nowhere}") +
          Doc("aggregat", "x", "scope: {domain: nowhere}") + Doc("domain", "d", "", "schemas.dorv.dev/core/v2") +
          Doc("scenario", "s", "scope: {domain: nowhere}", kGivenWhenThen) + "---\n- a list\n---\nkind: domain\n" +
          "---\napiVersion: schemas.dorv.dev/core/v1\nkind: [domain]\nname: d\n");
  EXPECT_EQ(Findings(), Lines{});
  // Domain d under the v2 apiVersion is left out too, so a well-formed name alone does not make a
  // key.
  EXPECT_TRUE(resolution_.Model.Domains().empty());
}

// Stories key on domain and name only, so s in d and s in e are two keys, and only the second s in
// e is reported as a duplicate of domain-story.
TEST_F(ResolverTest, DomainStorytellingKindsAreKeyedByDomainAndName) {
  // A misspelt kind still meets its duplicates but is stored nowhere.
  Resolve(Doc("domain", "d") + Doc("domain", "e") +
          Doc("domain-stroy", "s", "scope: {domain: d}", kDomainStorytelling) +
          Doc("domain-stroy", "s", "scope: {domain: d}", kDomainStorytelling) +
          Doc("domain-story", "s", "scope: {domain: d}", kDomainStorytelling) +
          Doc("domain-story", "s", "scope: {domain: e}", kDomainStorytelling) +
          Doc("domain-story", "s", "scope: {domain: e}", kDomainStorytelling));
  EXPECT_EQ(Messages(), (Lines{"duplicate domain-stroy \"s\"", "duplicate domain-story \"s\""}));
  // The two stored stories are d/s and e/s; the misspelt kind adds no entry.
  EXPECT_EQ(resolution_.Model.Extensions().DomainStorytelling.Stories.size(), 2u);
  EXPECT_TRUE(resolution_.Model.Extensions().DomainStorytelling.Stories.contains("d/s"));
}

// A feature's key joins all four scope parts and its name. Its scope names a domain that does not
// exist, yet this gives no unresolved finding, while the repeated key is still reported.
TEST_F(ResolverTest, FeaturesAreIndexedButNotChecked) {
  Resolve(Doc("feature", "f", "scope: {domain: nowhere, boundedContext: b, aggregate: a}", kGivenWhenThen) +
          Doc("feature", "f", "scope: {domain: nowhere, boundedContext: b, aggregate: a}", kGivenWhenThen));
  EXPECT_EQ(Messages(), (Lines{"duplicate feature \"f\""}));
  EXPECT_TRUE(resolution_.Model.Extensions().GivenWhenThen.Features.contains("nowhere/b/a/f"));
}

TEST_F(ResolverTest, DuplicatesComeBeforeReferenceFindings) {
  // The reference finding sits earlier in the file than the duplicate.
  Resolve(Doc("aggregate", "x", "scope: {domain: nowhere}") + Doc("domain", "d") + Doc("domain", "d"));
  // All duplicate findings are listed before any reference finding, whatever their place in the
  // file.
  EXPECT_EQ(Messages(), (Lines{"duplicate domain \"d\"", "unresolved domain \"nowhere\""}));
}

// Each scope is checked from the domain inward and stops at the first part that fails, so x1
// reports its domain sale and not its boundedContext nowhere. A part that exists under another
// parent gives an "exists but" finding with a note at its definition; a misspelt part gets a
// did-you-mean note at the closest name.
TEST_F(ResolverTest, ScopeReportsOnlyItsOutermostBrokenPart) {
  Resolve(
      Doc("domain", "sales") + Doc("bounded-context", "b", "scope: {domain: sales}") +
      Doc("aggregate", "order", "scope: {domain: sales, boundedContext: b}") + Doc("domain", "other") +
      Doc("bounded-context", "elsewhere", "scope: {domain: other}") +
      Doc("aggregate", "x1", "scope: {domain: sale, boundedContext: nowhere}") +
      Doc("aggregate", "x2", "scope: {domain: sales, boundedContext: elsewhere}") +
      Doc("aggregate", "x3", "scope: {domain: sales, boundedContext: bb}") +
      Doc("event", "e1", "scope: {domain: sales, boundedContext: b, aggregate: ordr}") +
      Doc("event", "e2", "scope: {domain: sales, boundedContext: b, aggregate: 12, dynamicConsistencyBoundary: q}") +
      Doc("command", "c1", "scope: {domain: sales, boundedContext: b, dynamicConsistencyBoundary: q}\npublishes: []"));
  // Event e2, with aggregate 12 and boundary q, adds no finding. The q finding belongs to command
  // c1 and sits at 53:71, the column of q after "dynamicConsistencyBoundary: " in its scope line,
  // so locations point at the offending value.
  EXPECT_EQ(Findings(), (Lines{
                            "unresolved domain \"sale\" @m.dorv.yaml:28:17",
                            "  did you mean \"sales\"? @m.dorv.yaml:4:7",
                            // Aggregates in key order: sales/bb/x3 before sales/elsewhere/x2.
                            "unresolved bounded-context \"bb\" @m.dorv.yaml:38:40",
                            "  did you mean \"b\"? @m.dorv.yaml:8:7",
                            "bounded-context \"elsewhere\" exists but its domain is \"other\", not \"sales\" "
                            "@m.dorv.yaml:33:40",
                            "  bounded-context \"elsewhere\" defined here @m.dorv.yaml:22:7",
                            // Commands are checked before events.
                            "unresolved dynamic-consistency-boundary \"q\" @m.dorv.yaml:53:71",
                            "unresolved aggregate \"ordr\" @m.dorv.yaml:43:54",
                            "  did you mean \"order\"? @m.dorv.yaml:13:7",
                        }));
}

// The schema whose documents are of the row's kind.
std::string_view SchemaOf(const model::KindRow& row) {
  // Core kinds take kCore, the feature kind takes the given-when-then schema, and any other kind
  // of the table takes the domain storytelling one.
  if (model::FindCoreKind(row.Kind)) return kCore;
  return row.Kind == model::kFeatureKind.Kind ? kGivenWhenThen : kDomainStorytelling;
}

// The expected order follows the order in which the resolver runs its steps: the core kinds'
// scopes first, then the query's read-model reference, then the domain story's scope.
TEST_F(ResolverTest, EveryKindOfTheTableHasItsScopeCheckedInItsPlace) {
  // One document of every kind of the table, each in a domain of its own that
  // does not exist, and a finding of a step in between.
  std::string text = Base() + Doc("query", "q", "scope: {domain: d, boundedContext: b}\nreadModel: gone");
  // Every row gets a document named x whose domain, such as "aggregate-domain" for the aggregate
  // row, exists nowhere, so each scoped kind yields one unresolved domain.
  for (const model::KindRow& row : model::kKindRows)
    text += Doc(row.Kind, "x", "scope: {domain: " + std::string(row.Kind) + "-domain}", SchemaOf(row));
  Resolve(text);
  // Domains and context mappings have no scope; the rules check a feature's.
  EXPECT_EQ(Messages(), (Lines{
                            "unresolved domain \"subdomain-domain\"",
                            "unresolved domain \"bounded-context-domain\"",
                            "unresolved domain \"aggregate-domain\"",
                            "unresolved domain \"dynamic-consistency-boundary-domain\"",
                            "unresolved domain \"command-domain\"",
                            "unresolved domain \"event-domain\"",
                            "unresolved domain \"event-handler-domain\"",
                            "unresolved domain \"policy-domain\"",
                            "unresolved domain \"process-manager-domain\"",
                            "unresolved domain \"read-model-domain\"",
                            "unresolved domain \"query-domain\"",
                            "unresolved domain \"entity-domain\"",
                            "unresolved domain \"value-object-domain\"",
                            "unresolved domain \"domain-service-domain\"",
                            "unresolved domain \"actor-domain\"",
                            "unresolved domain \"external-system-domain\"",
                            "unresolved read-model \"gone\"",
                            "unresolved domain \"domain-story-domain\"",
                        }));
}

// Domain e has a bounded context also named b, so cart's key is e/b/cart and event e2, scoped to
// d/b, finds no aggregate cart there. Order and limit sit in d/c, so lookups from d/b find them in
// the right domain but the wrong bounded context.
TEST_F(ResolverTest, UnitLayerMismatchesStayInTheDomain) {
  Resolve(Base() + Doc("domain", "e") + Doc("bounded-context", "b", "scope: {domain: e}") +
          Doc("aggregate", "order", "scope: {domain: d, boundedContext: c}") +
          Doc("aggregate", "cart", "scope: {domain: e, boundedContext: b}") +
          Doc("dynamic-consistency-boundary", "limit", "scope: {domain: d, boundedContext: c}") +
          Doc("event", "e1", "scope: {domain: d, boundedContext: b, aggregate: order}") +
          Doc("event", "e2", "scope: {domain: d, boundedContext: b, aggregate: cart}") +
          Doc("command", "c1", "scope: {domain: d, boundedContext: b, dynamicConsistencyBoundary: limit}"));
  EXPECT_EQ(Messages(), (Lines{
                            "dynamic-consistency-boundary \"limit\" exists but its bounded-context is \"c\", not \"b\"",
                            // Only in another domain, and the exact name is never suggested.
                            "unresolved aggregate \"cart\"",
                            "aggregate \"order\" exists but its bounded-context is \"c\", not \"b\"",
                        }));
  // Diagnostics[1] is the cart finding. It carries no note at all, neither a suggestion nor a
  // definition.
  EXPECT_TRUE(resolution_.Diagnostics[1].Related.empty());
}

// Keys join their parts with "/" unescaped, so a name holding "/" meets the
// keys another split of the same text gives, and a key with a "/" inside a
// part does not split back into its parts: lookups go by the joined text, the
// parents found are the document's own texts.
TEST_F(ResolverTest, NamesHoldingSlashesAreLookedUpByTheirJoinedKeys) {
  // Aggregate x is scoped to domain d/b and bounded context c, so it looks up the key d/b/c. That
  // is the key of bounded context b/c of domain d, so x gives no finding; read model r/s resolves
  // the same way, and query q finds it at d/b/c/r/s.
  Resolve(Doc("domain", "d") + Doc("domain", "d/b") + Doc("bounded-context", "b/c", "scope: {domain: d}") +
          Doc("bounded-context", "k", "scope: {domain: d}") +
          // "d/b" + "c" is the key of bounded context "b/c" of domain "d".
          Doc("aggregate", "x", "scope: {domain: d/b, boundedContext: c}") +
          Doc("aggregate", "x/y", "scope: {domain: d, boundedContext: b/c}") +
          Doc("event", "e", "scope: {domain: d, boundedContext: b/c, aggregate: x/z}") +
          Doc("event", "e2", "scope: {domain: d, boundedContext: k, aggregate: x/y}") +
          Doc("read-model", "r/s", "scope: {domain: d/b, boundedContext: c}") +
          Doc("query", "q", "scope: {domain: d, boundedContext: b/c}\nreadModel: r/s") +
          Doc("command", "c/1", "scope: {domain: d, boundedContext: k, aggregate: x/y}\npublishes: [e2]"));
  // Commands are checked before events.
  EXPECT_EQ(Messages(), (Lines{
                            "aggregate \"x/y\" exists but its bounded-context is \"b/c\", not \"k\"",
                            "unresolved aggregate \"x/z\"",
                            "aggregate \"x/y\" exists but its bounded-context is \"b/c\", not \"k\"",
                        }));
  // Aggregate x/y gets two mismatches, from command c/1 first and event e2 last, with event e's
  // unresolved x/z between them.
  ASSERT_EQ(resolution_.Diagnostics.size(), 3u);
  ASSERT_EQ(resolution_.Diagnostics[1].Related.size(), 1u);
  // The suggestion is aggregate x/y, whose key d/b/c/x/y shares its scope with the missing
  // d/b/c/x/z.
  EXPECT_EQ(resolution_.Diagnostics[1].Related[0].Message, "did you mean \"x/y\"?");
}

// Bare-name lists are checked against the document's own scope and report their entries in list
// order. In the subdomain's list, x is unknown, 12 gives nothing and far lies in domain e. In the
// actor's list, pay lies in e and mial is misspelt. Scope findings still come first, so command
// go's boundary nope leads while its actor list comes last.
TEST_F(ResolverTest, BareNameListsKeepListOrder) {
  Resolve(Base() + Doc("domain", "e") + Doc("bounded-context", "far", "scope: {domain: e}") +
          Doc("external-system", "pay", "scope: {domain: e}") + Doc("external-system", "mail", "scope: {domain: d}") +
          Doc("subdomain", "s", "scope: {domain: d}\nboundedContexts: [b, x, 12, far, c]") +
          Doc("actor", "clerk", "scope: {domain: d, boundedContext: c}\ntype: human") +
          Doc("actor", "bot", "scope: {domain: d, boundedContext: b}\ntype: system\nbackedBy: [mail, pay, mial]") +
          Doc("read-model", "list", "scope: {domain: d, boundedContext: c}") +
          Doc("query", "q", "scope: {domain: d, boundedContext: b}\nreadModel: list\nactors: [bot, clerk, nobody]") +
          Doc("query", "q2", "scope: {domain: d}\nreadModel: nothing") +
          Doc("query", "q3", "scope: {domain: d, boundedContext: b}\nreadModel: lists") +
          Doc("command", "go",
              "scope: {domain: d, boundedContext: b, dynamicConsistencyBoundary: nope}\n"
              "publishes: []\nactors: [clerk]"));
  // Query q2, scoped to the domain only, gets no finding for its read model nothing, while q3 in
  // d/b gets one for lists.
  EXPECT_EQ(Messages(), (Lines{
                            "unresolved dynamic-consistency-boundary \"nope\"",
                            "unresolved bounded-context \"x\"",
                            "bounded-context \"far\" exists but its domain is \"e\", not \"d\"",
                            "external-system \"pay\" exists but its domain is \"e\", not \"d\"",
                            "unresolved external-system \"mial\"",
                            "read-model \"list\" exists but its bounded-context is \"c\", not \"b\"",
                            "actor \"clerk\" exists but its bounded-context is \"c\", not \"b\"",
                            "unresolved actor \"nobody\"",
                            "unresolved read-model \"lists\"",
                            "actor \"clerk\" exists but its bounded-context is \"c\", not \"b\"",
                        }));
  // "mial" is close to "mail"; "lists" is close to the read model "list" elsewhere.
  EXPECT_EQ(resolution_.Diagnostics[4].Related.at(0).Message, "did you mean \"mail\"?");
  EXPECT_EQ(resolution_.Diagnostics[8].Related.at(0).Message, "did you mean \"list\"?");
}

// A command bound to aggregate cart may publish only events of cart. Placed (aggregate order),
// noted (no aggregate) and shipped (bounded context c) are mismatches; foreign lives only in
// domain e; placd is misspelt; 3 gives nothing. The boundary-bound decide accepts placed and noted
// in its bounded context, and loose, scoped to the domain, reports nothing for nothing.
TEST_F(ResolverTest, PublishedEvents) {
  Resolve(Base() + Doc("aggregate", "order", "scope: {domain: d, boundedContext: b}") +
          Doc("aggregate", "cart", "scope: {domain: d, boundedContext: b}") + Doc("domain", "e") +
          Doc("bounded-context", "b", "scope: {domain: e}") +
          Doc("event", "placed", "scope: {domain: d, boundedContext: b, aggregate: order}") +
          Doc("event", "noted", "scope: {domain: d, boundedContext: b}") +
          Doc("event", "shipped", "scope: {domain: d, boundedContext: c}") +
          Doc("event", "foreign", "scope: {domain: e, boundedContext: b}") +
          Doc("command", "add",
              "scope: {domain: d, boundedContext: b, aggregate: cart}\n"
              "publishes: [placed, noted, shipped, foreign, placd, 3]") +
          Doc("dynamic-consistency-boundary", "x", "scope: {domain: d, boundedContext: b}") +
          Doc("command", "decide",
              "scope: {domain: d, boundedContext: b, dynamicConsistencyBoundary: x}\n"
              "publishes: [placed, noted, shipped]") +
          Doc("command", "loose", "scope: {domain: d}\npublishes: [nothing]"));
  EXPECT_EQ(Messages(), (Lines{
                            "event \"placed\" exists but its aggregate is \"order\", not \"cart\"",
                            "event \"noted\" exists but its aggregate is \"(BC-scoped, no aggregate)\", not \"cart\"",
                            "event \"shipped\" exists but its bounded-context is \"c\", not \"b\"",
                            "unresolved event \"foreign\"",
                            "unresolved event \"placd\"",
                            "event \"shipped\" exists but its bounded-context is \"c\", not \"b\"",
                        }));
  // Foreign exists only in another domain, so its finding has no note, while placd gets placed as
  // its suggestion.
  EXPECT_TRUE(resolution_.Diagnostics[3].Related.empty());
  EXPECT_EQ(resolution_.Diagnostics[4].Related.at(0).Message, "did you mean \"placed\"?");
}

// In the handler, the first two entries match. Noted with an aggregate, placed without one, and
// placed in c are mismatches, and plazed is misspelt. An empty or missing bounded context, the
// event 5 and the plain-text entry give nothing.
TEST_F(ResolverTest, EventAndCommandReferences) {
  Resolve(Base() + Doc("aggregate", "order", "scope: {domain: d, boundedContext: b}") +
          Doc("dynamic-consistency-boundary", "x", "scope: {domain: d, boundedContext: b}") +
          Doc("event", "placed", "scope: {domain: d, boundedContext: b, aggregate: order}") +
          Doc("event", "noted", "scope: {domain: d, boundedContext: b}") +
          Doc("command", "submit", "scope: {domain: d, boundedContext: b, aggregate: order}\npublishes: [placed]") +
          Doc("command", "decide",
              "scope: {domain: d, boundedContext: b, dynamicConsistencyBoundary: x}\n"
              "publishes: [noted]") +
          Doc("event-handler", "h",
              "scope: {domain: d}\nhandles:\n"
              "- {boundedContext: b, aggregate: order, event: placed}\n"
              "- {boundedContext: b, event: noted}\n"
              "- {boundedContext: b, aggregate: order, event: noted}\n"
              "- {boundedContext: b, event: placed}\n"
              "- {boundedContext: c, event: placed}\n"
              "- {boundedContext: b, event: plazed}\n"
              "- {boundedContext: '', event: nothing}\n"
              "- {event: nothing}\n- {boundedContext: b, event: 5}\n- just text") +
          Doc("policy", "p",
              "scope: {domain: d}\nhandles: [{boundedContext: b, event: noted}]\nemits:\n"
              "- {boundedContext: b, aggregate: order, command: submit}\n"
              "- {boundedContext: b, aggregate: x, command: decide}\n"
              "- {boundedContext: b, dynamicConsistencyBoundary: order, command: submit}\n"
              "- {boundedContext: b, aggregate: order, command: decide}\n"
              "- {boundedContext: b, dynamicConsistencyBoundary: x, command: submit}\n"
              "- {boundedContext: c, aggregate: order, command: submit}\n"
              "- {boundedContext: b, aggregate: order, command: sumbit}\n"
              "- {boundedContext: b, command: whatever}"));
  // An emit passes when its aggregate or dynamicConsistencyBoundary field names the command's
  // unit, whichever field it uses, so aggregate x with decide and boundary order with submit give
  // no finding. An emit with no unit at all, as whatever has, is not looked up.
  EXPECT_EQ(Messages(),
            (Lines{
                "event \"noted\" exists but its aggregate is \"(BC-scoped, no aggregate)\", not \"order\"",
                "event \"placed\" exists but its aggregate is \"order\", not \"(free-standing, none)\"",
                "event \"placed\" exists but its bounded-context is \"b\", not \"c\"",
                "unresolved event \"plazed\"",
                "command \"decide\" exists but its aggregate is \"(DCB-bound, no aggregate)\", not \"order\"",
                "command \"submit\" exists but its dynamic-consistency-boundary is "
                "\"(aggregate-bound, no DCB)\", not \"x\"",
                "command \"submit\" exists but its bounded-context is \"b\", not \"c\"",
                "unresolved command \"sumbit\"",
            }));
  // Diagnostics[3] is plazed and Diagnostics[7] is sumbit; each has the closest name as its first
  // note.
  EXPECT_EQ(resolution_.Diagnostics[3].Related.at(0).Message, "did you mean \"placed\"?");
  EXPECT_EQ(resolution_.Diagnostics[7].Related.at(0).Message, "did you mean \"submit\"?");
}

// Aggregate order identifies itself by state field orderId, but its state spells orderid. The
// manager correlates by orderId: placed has it, paid spells it orderid and lost has no properties.
// Gone resolves to nothing, so its data is never asked. Timer t1 finds deadline, t2 misspells it
// and t3 has no at field to check.
TEST_F(ResolverTest, ProcessManagerReferencesAndFieldsInStepOrder) {
  Resolve(Base() +
          Doc("aggregate", "order",
              "scope: {domain: d, boundedContext: b}\n"
              "identifiedBy: {source: state, field: orderId}\n"
              "state: {properties: {orderid: {type: string}}}") +
          Doc("event", "placed",
              "scope: {domain: d, boundedContext: b, aggregate: order}\n"
              "data: {properties: {orderId: {}}}") +
          Doc("event", "paid", "scope: {domain: d, boundedContext: b}\ndata: {properties: {orderid: {}}}") +
          Doc("event", "lost", "scope: {domain: d, boundedContext: b}\ndata: {}") +
          Doc("process-manager", "pm",
              "scope: {domain: d}\ncorrelatedBy: {source: event-field, field: orderId}\n"
              "state: {properties: {deadline: {}}}\n"
              "startsWhen: [{boundedContext: b, aggregate: order, event: placed}, {boundedContext: b, event: paid}]\n"
              "timers: [{name: t1, at: deadline}, {name: t2, at: dedline}, {name: t3, after: {value: 1, unit: days}}]\n"
              "reactions:\n"
              "- {when: {timer: t1}, rule: r, emits: [{boundedContext: b, aggregate: order, command: nope}]}\n"
              "- {when: {boundedContext: b, event: paid}, rule: r}\n"
              "- {when: {boundedContext: b, event: gone}, rule: r}\n"
              "- {when: {boundedContext: b, event: lost}, rule: r}"));
  // Unresolved references come first, then the aggregate's identifying field, then timers, then
  // correlation fields. Each correlation finding sits on the correlatedBy field at 45:44, and its
  // note points at the near property in the event's data.
  EXPECT_EQ(Findings(), (Lines{
                            "unresolved command \"nope\" @m.dorv.yaml:50:87",
                            "unresolved event \"gone\" @m.dorv.yaml:52:37",
                            "unresolved state field \"orderId\" @m.dorv.yaml:20:38",
                            "  did you mean \"orderid\"? @m.dorv.yaml:21:31",
                            "unresolved state field \"dedline\" @m.dorv.yaml:48:51",
                            "  did you mean \"deadline\"? @m.dorv.yaml:46:32",
                            // One per consumed reference: paid is consumed twice.
                            "correlation field \"orderId\" not found in data of event \"paid\" @m.dorv.yaml:45:44",
                            "  did you mean \"orderid\"? @m.dorv.yaml:33:30",
                            "correlation field \"orderId\" not found in data of event \"paid\" @m.dorv.yaml:45:44",
                            "  did you mean \"orderid\"? @m.dorv.yaml:33:30",
                            "correlation field \"orderId\" not found in data of event \"lost\" @m.dorv.yaml:45:44",
                        }));
}

// Timers t4 and t5 give no finding, since deadline exists and the plain 123 names nothing, and
// t6's xyz is near no key, so it gets no note.
TEST_F(ResolverTest, SchemaFieldSuggestionsPointAtTheFirstPairOfTheirKey) {
  // The names are the keys that are text, in byte order; the note points at the
  // value of the first pair whose key has the chosen text, whatever that key's
  // tag: here the plain 123 (no text, so no name) comes before the quoted one.
  // Every timer asks the same state, whose names are gathered once.
  Resolve(Base() + Doc("process-manager", "pm",
                       "scope: {domain: d}\n"
                       "state:\n"
                       "  properties:\n"
                       "    123: {a: 1}\n"
                       "    deadline: {b: 1}\n"
                       "    '123': {c: 1}\n"
                       "    deadline: {d: 1}\n"
                       "    deadlines: {}\n"
                       "timers:\n"
                       "- {name: t1, at: '124'}\n"
                       "- {name: t2, at: dedline}\n"
                       "- {name: t3, at: deadlinez}\n"
                       "- {name: t4, at: deadline}\n"
                       "- {name: t5, at: 123}\n"
                       "- {name: t6, at: xyz}"));
  // The note at 22:10 is the mapping after "    123: ", the first pair, and 23:15 is the value of
  // the first deadline, not the second.
  EXPECT_EQ(Findings(), (Lines{
                            "unresolved state field \"124\" @m.dorv.yaml:28:18",
                            "  did you mean \"123\"? @m.dorv.yaml:22:10",
                            "unresolved state field \"dedline\" @m.dorv.yaml:29:18",
                            "  did you mean \"deadline\"? @m.dorv.yaml:23:15",
                            // deadline and deadlines are both at distance 1: deadline comes first.
                            "unresolved state field \"deadlinez\" @m.dorv.yaml:30:18",
                            "  did you mean \"deadline\"? @m.dorv.yaml:23:15",
                            "unresolved state field \"xyz\" @m.dorv.yaml:33:18",
                        }));
}

// The process managers ask one event's data for different fields, and one
// state for the field of each timer: every answer is for its own name.
TEST_F(ResolverTest, SchemasAskedForManyFieldsAnswerEachName) {
  // Builds a process manager that starts on placed in d/b and correlates by the given field of
  // that event's data.
  auto manager = [](const char* name, const char* field) {
    return Doc("process-manager", name,
               std::string("scope: {domain: d}\ncorrelatedBy: {source: event-field, field: ") + field +
                   "}\nstartsWhen: [{boundedContext: b, event: placed}]");
  };
  // Managers a and c both ask placed for orderId, and b asks for the absent invoiceId; timed asks
  // its state for dueAt twice, startsAt and endsAt. Only the two absent names are reported, once
  // each.
  Resolve(Base() + Doc("event", "placed", "scope: {domain: d, boundedContext: b}\ndata: {properties: {orderId: {}}}") +
          manager("a", "orderId") + manager("b", "invoiceId") + manager("c", "orderId") +
          Doc("process-manager", "timed",
              "scope: {domain: d}\nstate: {properties: {dueAt: {}, endsAt: {}}}\n"
              "timers: [{name: t1, at: dueAt}, {name: t2, at: startsAt}, {name: t3, at: endsAt}, "
              "{name: t4, at: dueAt}]"));
  EXPECT_EQ(Messages(), (Lines{
                            "correlation field \"invoiceId\" not found in data of event \"placed\"",
                            "unresolved state field \"startsAt\"",
                        }));
}

// The boundary's command-payload identifiers x and y are looked up in the data of every command
// bound to it, but its static identifier s is not. Both commands lack x, and aa is reported before
// bb although bb is written first. Idle has no bound command, so its x is never looked up.
TEST_F(ResolverTest, DynamicConsistencyBoundaryIdentifierFieldsInCommandNameOrder) {
  Resolve(Base() +
          Doc("dynamic-consistency-boundary", "limit",
              "scope: {domain: d, boundedContext: b}\nconsults: [{boundedContext: b, event: ghost}]\n"
              "identifiedBy:\n- {name: k, source: command-payload, field: x}\n"
              "- {name: s, source: static, value: v}\n- {name: g, source: command-payload, field: y}") +
          Doc("event", "set", "scope: {domain: d, boundedContext: b}") +
          Doc("command", "bb",
              "scope: {domain: d, boundedContext: b, dynamicConsistencyBoundary: limit}\n"
              "publishes: [set]\ndata: {properties: {y: {}}}") +
          Doc("command", "aa",
              "scope: {domain: d, boundedContext: b, dynamicConsistencyBoundary: limit}\n"
              "publishes: [set]\ndata: {properties: {xx: {}, y: {}}}") +
          Doc("dynamic-consistency-boundary", "idle",
              "scope: {domain: d, boundedContext: b}\nidentifiedBy: [{name: k, source: command-payload, field: x}]"));
  EXPECT_EQ(Messages(), (Lines{
                            "unresolved event \"ghost\"",
                            "identifier field \"x\" not found in data of command \"aa\"",
                            "identifier field \"x\" not found in data of command \"bb\"",
                        }));
  // Each note offers the closest property of its own command: xx for aa and y for bb.
  EXPECT_EQ(resolution_.Diagnostics[1].Related.at(0).Message, "did you mean \"xx\"?");
  EXPECT_EQ(resolution_.Diagnostics[2].Related.at(0).Message, "did you mean \"y\"?");
  // Both findings sit on the boundary's identifier field x, not on the commands.
  EXPECT_EQ(resolution_.Diagnostics[1].Location, resolution_.Diagnostics[2].Location);
}

// Endpoints resolve like scopes, outer part first, so m1's supplier stops at the unknown domain dd
// before its externalSystem pay. Terms are looked up in each side's ubiquitous language, and only
// its term entries count, so the avoided rental and the translation Ausleihe are unknown in lang.
// The value 3, the shared kernel's terms and the unknown type m7 report nothing.
TEST_F(ResolverTest, ContextMappingEndpointsAndTerms) {
  Resolve(Base() + Doc("domain", "e") + Doc("bounded-context", "far", "scope: {domain: e}") +
          Doc("external-system", "pay", "scope: {domain: e}") + Doc("external-system", "mail", "scope: {domain: d}") +
          Doc("bounded-context", "lang",
              "scope: {domain: d}\nlanguage: en\nubiquitousLanguage:\n"
              "- term: loan\n  definition: x\n  avoid: [{term: rental}]\n"
              "  translations: [{language: de, term: Ausleihe, definition: y}]") +
          Doc("context-mapping", "m1",
              "type: customer-supplier\ncustomer: {domain: d, boundedContext: nowhere}\n"
              "supplier: {domain: dd, externalSystem: pay}") +
          Doc("context-mapping", "m2",
              "type: conformist\nconformist: {domain: d, externalSystem: pay}\n"
              "upstream: {domain: d, externalSystem: mial}") +
          Doc("context-mapping", "m3",
              "type: shared-kernel\nparticipants: [{domain: d, boundedContext: far}, {domain: x, boundedContext: b}]\n"
              "terms: [{a: b}]") +
          Doc("context-mapping", "m4",
              "type: conformist\nconformist: {domain: d, boundedContext: lang}\n"
              "upstream: {domain: d, boundedContext: b}\n"
              "terms:\n- {conformist: loan, upstream: x}\n- {conformist: rental, upstream: 3}\n"
              "- {conformist: Ausleihe}") +
          Doc("context-mapping", "m5",
              "type: customer-supplier\ncustomer: {domain: d, externalSystem: mail}\n"
              "supplier: {domain: d, externalSystem: mail}\nterms: [{customer: a, supplier: b}]") +
          Doc("context-mapping", "m6",
              "type: open-host-service\nhost: {domain: d, boundedContext: ghost}\n"
              "consumer: {domain: d, boundedContext: b}\nterms: [{host: a, consumer: b}]") +
          Doc("context-mapping", "m7", "type: unknown\nterms: [{a: b}]\ncustomer: {domain: d, boundedContext: b}"));
  EXPECT_EQ(Messages(), (Lines{
                            "unresolved bounded-context \"nowhere\"",
                            "unresolved domain \"dd\"",
                            "external-system \"pay\" exists but its domain is \"e\", not \"d\"",
                            "unresolved external-system \"mial\"",
                            "bounded-context \"far\" exists but its domain is \"e\", not \"d\"",
                            "unresolved domain \"x\"",
                            // m4: the terms missing on each side; translations and rejected terms do not count.
                            "term \"x\" is not defined in the ubiquitous language of bounded context \"b\"",
                            "term \"rental\" is not defined in the ubiquitous language of bounded context \"lang\"",
                            "term \"Ausleihe\" is not defined in the ubiquitous language of bounded context \"lang\"",
                            "term mappings require both endpoints to be bounded contexts; \"mail\" is an external "
                            "system",
                            // m6: the host does not exist, so only the consumer's term is looked up.
                            "unresolved bounded-context \"ghost\"",
                            "term \"b\" is not defined in the ubiquitous language of bounded context \"b\"",
                        }));
  // Diagnostics[1] (dd) suggests the domain d and Diagnostics[3] (mial) suggests mail, while
  // Diagnostics[2] (pay in another domain) points at pay's definition instead.
  EXPECT_EQ(resolution_.Diagnostics[1].Related.at(0).Message, "did you mean \"d\"?");
  EXPECT_EQ(resolution_.Diagnostics[3].Related.at(0).Message, "did you mean \"mail\"?");
  EXPECT_EQ(resolution_.Diagnostics[2].Related.at(0).Message, "external-system \"pay\" defined here");
}

// However many terms the list holds, one finding names the external endpoint and no term is looked
// up. It sits at 27:8, the "[" that opens the terms value after "terms: ".
TEST_F(ResolverTest, TermsOnAMappingWithAnExternalEndpointGiveOneFindingAtTerms) {
  Resolve(Base() + Doc("external-system", "pay", "scope: {domain: d}") +
          Doc("context-mapping", "m",
              "type: customer-supplier\ncustomer: {domain: d, boundedContext: b}\n"
              "supplier: {domain: d, externalSystem: pay}\nterms: [{customer: nope, supplier: nope}]"));
  EXPECT_EQ(Findings(), (Lines{"term mappings require both endpoints to be bounded contexts; \"pay\" is an external "
                               "system @m.dorv.yaml:27:8"}));
}

// Every model file below a folder, in path order, as the loader gives them.
std::vector<std::pair<std::string, std::string>> ReadModelFolder(const std::filesystem::path& root) {
  // Collects only regular files with the model suffix, at any depth below root.
  std::vector<std::filesystem::path> paths;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    if (entry.is_regular_file() && entry.path().string().ends_with(".dorv.yaml")) paths.push_back(entry.path());
  // Sorts with std::filesystem::path ordering, which compares element by element, so the order is
  // fixed whatever order the directory iteration yields.
  std::sort(paths.begin(), paths.end());
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& path : paths) {
    // Reads in binary, so Parse gets the bytes as stored, with no newline translation.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Names each file by its path relative to root, so findings show paths below the examples
    // folder.
    files.emplace_back(std::filesystem::relative(path, root).string(), text.str());
  }
  return files;
}

// Skipped unless DORV_SOURCE_DIR is set. The assertion that files were found keeps an empty or
// wrong folder from passing with no findings.
TEST_F(ResolverTest, TheExampleModelResolvesWithoutFindings) {
  const char* source = std::getenv("DORV_SOURCE_DIR");
  if (!source) GTEST_SKIP() << "DORV_SOURCE_DIR is not set; ctest sets it to the source folder";
  auto files = ReadModelFolder(std::filesystem::path(source) / "examples");
  ASSERT_FALSE(files.empty());
  Resolve(files);
  EXPECT_EQ(Findings(), Lines{});
  // Non-empty domains, commands and context mappings show that the example documents were keyed
  // rather than skipped.
  EXPECT_FALSE(resolution_.Model.Domains().empty());
  EXPECT_FALSE(resolution_.Model.Commands().empty());
  EXPECT_FALSE(resolution_.Model.ContextMappings().empty());
}

// Two resolutions of the same text must give identical finding lines, including which candidate
// each note names.
TEST_F(ResolverTest, ResolvingTwiceGivesTheSameFindings) {
  // Several candidates and several matches of one lookup: the choice is fixed.
  std::string text = Base() + Doc("domain", "e") + Doc("domain", "f") +
                     Doc("bounded-context", "x", "scope: {domain: f}") +
                     Doc("bounded-context", "x", "scope: {domain: e}") +
                     Doc("aggregate", "orders", "scope: {domain: d, boundedContext: c}") +
                     Doc("aggregate", "orders", "scope: {domain: d, boundedContext: b}") +
                     Doc("aggregate", "ordr", "scope: {domain: d, boundedContext: c}") +
                     Doc("event", "e1", "scope: {domain: d, boundedContext: x}") +
                     Doc("event", "e2", "scope: {domain: d, boundedContext: c, aggregate: order}");
  Resolve(text);
  Lines first = Findings();
  EXPECT_EQ(first, (Lines{
                       // Events in key order: d/c/order/e2 before d/x//e1.
                       "unresolved aggregate \"order\" @m.dorv.yaml:57:50",
                       // ordr and orders are both at distance 1: orders comes first in byte order, and of
                       // the two aggregates named orders the one with the smaller key (d/b/orders) is named.
                       "  did you mean \"orders\"? @m.dorv.yaml:41:7",
                       // Of the two bounded contexts named x, the one with the smaller key (e/x).
                       "bounded-context \"x\" exists but its domain is \"e\", not \"d\" @m.dorv.yaml:52:36",
                       "  bounded-context \"x\" defined here @m.dorv.yaml:31:7",
                   }));
  // Reparses into files_ and replaces resolution_, so the comparison is against a fresh run.
  Resolve(text);
  EXPECT_EQ(Findings(), first);
}

// Files of every kind the checks read, wrong in every way they report: the same
// names in many files (duplicates), scopes that miss at each level, bare names,
// event and command references and fields that name nothing, and misspellings
// close enough for a suggestion. The resolver keys about 64 files a thread, so
// 512 files are keyed on up to eight.
std::vector<parser::ParsedFile> FilesWithManyFindings() {
  std::vector<parser::ParsedFile> files;
  // File f gets the path f1X/m1YY: f = 23 is f10/m123.dorv.yaml and f = 123 is f11/m123.dorv.yaml.
  // Both parts have a fixed width, so the byte order of the paths is the order of f.
  for (int f = 0; f < 512; ++f) {
    auto n = [&](std::string_view stem, int i) { return std::string(stem) + std::to_string(i); };
    // Domains repeat every 5 files and bounded contexts every 45, so f = 0 and f = 45 both give d0
    // and b0, and the later file's aggregates are duplicates of the earlier one's. Wrong runs from
    // b20 to b28, a name no file defines.
    std::string d = n("d", f % 5), b = n("b", f % 9), wrong = n("b", f % 9 + 20);
    // The second bounded context reuses the name b under domains dd0 to dd2, which no file
    // defines.
    std::string text = Doc("domain", d) + Doc("bounded-context", b, "scope: {domain: " + d + "}") +
                       Doc("bounded-context", b, "scope: {domain: " + n("dd", f % 3) + "}");
    for (int i = 0; i < 2; ++i) {
      std::string own = "{domain: " + d + ", boundedContext: " + b;
      text += Doc("aggregate", n("agg", i),
                  "scope: " + own + "}\nidentifiedBy: {source: state, field: " + n("id", i) +
                      "}\nstate: {properties: {" + n("idd", i) + ": {}}}");
      // The same name under the undefined bounded context wrong has its own key, so it gives an
      // unresolved scope rather than a duplicate.
      text += Doc("aggregate", n("agg", i), "scope: {domain: " + d + ", boundedContext: " + wrong + "}");
      // For i of 0 and 1, i % 4 is i, so this repeats the first aggregate in the same file and
      // scope.
      text += Doc("aggregate", n("agg", i % 4), "scope: " + own + "}");
      // The event aggregates ag0 and ag1 name no aggregate.
      text += Doc("event", n("ev", i), "scope: " + own + ", aggregate: " + n("ag", i) + "}");
      // For i = 0 the command's aggregate agg1 exists in the same scope, while for i = 1 agg2
      // exists nowhere. The evt and actor names are never defined.
      text += Doc("command", n("cmd", i),
                  "scope: " + own + ", aggregate: " + n("agg", i + 1) + "}\npublishes: [" + n("ev", i) + ", " +
                      n("evt", i) + "]\nactors: [" + n("actor", i) + "]");
      // The read models rm and the actors actr are never defined.
      text +=
          Doc("query", n("q", i), "scope: " + own + "}\nreadModel: " + n("rm", i) + "\nactors: [" + n("actr", i) + "]");
      // Handles ev1 for i = 0, which exists, and ev2 for i = 1, which does not.
      text += Doc("event-handler", n("h", i),
                  "scope: " + own + "}\nhandles: [{boundedContext: " + b + ", aggregate: " + n("agg", i) +
                      ", event: " + n("ev", i + 1) + "}]");
      // Commands named cmnd are never defined; each is one insertion away from a cmd name.
      text += Doc("policy", n("p", i),
                  "scope: " + own + "}\nemits: [{boundedContext: " + b + ", aggregate: " + n("agg", i) +
                      ", command: " + n("cmnd", i) + "}]");
    }
    // Names of one width, so the files come in path order.
    files.push_back(Parse(n("f", 10 + f / 100) + "/" + n("m", 100 + f % 100) + ".dorv.yaml", text));
  }
  return files;
}

// Resolves the same 512 files with one worker and with several, then compares three things:
// finding lines, rule ids, and, for every core kind, each key with the location of the document
// kept for it. Equal locations show that the same first definition wins among duplicates however
// the work is split.
TEST(ResolverWorkers, FindingsAndModelAreTheSameWhateverTheNumberOfWorkers) {
  DORV_SKIP_WITHOUT_SEVERAL_CPUS();
  std::vector<parser::ParsedFile> files = FilesWithManyFindings();
  // The one-worker run is the reference result.
  resolver::Resolution one = resolver::Resolve(files, 1);
  // More than a thousand findings give the runs many chances to differ in order or choice.
  ASSERT_GT(one.Diagnostics.size(), 1000u);
  // The fixture reaches what could come out in another order or with another choice.
  std::vector<std::string> lines = testing_model::FindingLines(one.Diagnostics);
  for (std::string_view shown :
       {"duplicate aggregate", "did you mean", "exists but its", "unresolved event", "unresolved command",
        "unresolved read-model", "unresolved actor", "unresolved state field"})
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.find(shown) != std::string::npos;
    })) << shown;
  // Rule ids are compared separately, since finding lines do not include them.
  auto rules = [](const resolver::Resolution& resolution) {
    std::vector<std::string> ids;
    for (const diag::Diagnostic& diagnostic : resolution.Diagnostics) ids.push_back(diagnostic.RuleID);
    return ids;
  };
  auto keysAndDocuments = [](const resolver::Resolution& resolution) {
    std::vector<std::string> entries;
    // Where gives the kept document's name location, so a different winner among duplicates would
    // change the entry.
    model::ForEachCoreKind(resolution.Model, [&](const model::KindRow&, const auto& map) {
      for (const auto& [key, view] : map) entries.push_back(key + " @" + testing_model::Where(view.Name().Location()));
    });
    return entries;
  };
  // The counts include 3, which does not divide 512 evenly, and 32, more than the eight threads
  // that 512 files fill at about 64 files each.
  for (size_t workers : {2, 3, 8, 32}) {
    resolver::Resolution many = resolver::Resolve(files, workers);
    EXPECT_EQ(testing_model::FindingLines(many.Diagnostics), testing_model::FindingLines(one.Diagnostics))
        << workers << " workers";
    EXPECT_EQ(rules(many), rules(one)) << workers << " workers";
    EXPECT_EQ(keysAndDocuments(many), keysAndDocuments(one)) << workers << " workers";
  }
}

}  // namespace
