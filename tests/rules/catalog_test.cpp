// The catalogue as a whole: its listing, one source and one test file per rule,
// and every rule of it over empty and oddly shaped models.

#include "rules/catalog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "rules/cases.h"
#include "rules/core_model.h"
#include "rules/rule_fixture.h"

namespace {

using namespace rules_testing;

// The source folder, or "" where ctest did not set it.
std::filesystem::path SourceDir() {
  // Only tests that read the source tree depend on this. They skip when it is empty.
  const char* source = std::getenv("DORV_SOURCE_DIR");
  return source == nullptr ? std::filesystem::path() : std::filesystem::path(source);
}

// One line per rule in catalogue order: position, identifier, severity, extension.
std::string Listing() {
  std::ostringstream out;
  int position = 0;
  for (const auto& rule : rules::Catalog()) {
    rules::Meta meta = rule->Meta();
    // Positions count from 1. An empty Extension marks a core rule, printed as "core".
    out << ++position << ' ' << meta.ID << ' ' << diag::SeverityText(meta.Severity) << ' '
        << (meta.Extension.empty() ? "core" : meta.Extension) << '\n';
  }
  return out.str();
}

// The committed listing is tests/rules/catalog.golden; after a change to the
// catalogue, DORV_UPDATE_GOLDEN=1 ctest --test-dir build -R '^Catalog\.'
// writes it from the catalogue. Read the difference before committing it.
TEST(Catalog, ListingMatchesTheGolden) {
  if (SourceDir().empty()) GTEST_SKIP() << "DORV_SOURCE_DIR is not set; ctest sets it to the source folder";
  std::filesystem::path golden = SourceDir() / "tests/rules/catalog.golden";
  // Any value of the variable triggers the rewrite, even "0". The golden is then read back just
  // after being written, so the comparison passes. Binary mode keeps '\n' line endings
  // untranslated on both sides.
  if (std::getenv("DORV_UPDATE_GOLDEN") != nullptr) std::ofstream(golden, std::ios::binary) << Listing();
  std::ifstream in(golden, std::ios::binary);
  // A missing golden fails here, before the comparison.
  ASSERT_TRUE(in) << golden;
  std::stringstream committed;
  committed << in.rdbuf();
  EXPECT_EQ(Listing(), committed.str());
}

TEST(Catalog, EveryRuleDescribesItself) {
  std::set<std::string> ids;
  for (const auto& rule : rules::Catalog()) {
    rules::Meta meta = rule->Meta();
    // set::insert returns false in .second for an ID seen before, which flags duplicates.
    EXPECT_TRUE(ids.insert(meta.ID).second) << "duplicate " << meta.ID;
    EXPECT_NE(meta.Anchor(), "-") << meta.ID;
    EXPECT_FALSE(meta.Description.empty()) << meta.ID;
    std::string site = meta.Extension.empty() ? "https://dorv.dev" : "https://dorv.dev/extensions/" + meta.Extension;
    // Core rules document under the site root. An extension rule documents under
    // /extensions/<extension>, followed by the same path and anchor.
    EXPECT_EQ(meta.DocumentationURL(), site + "/reference/linter-rules/#" + meta.Anchor()) << meta.ID;
  }
}

TEST(Catalog, EveryExtensionRuleIsDocumented) {
  for (const auto& rule : rules::Catalog()) {
    rules::Meta meta = rule->Meta();
    if (meta.Extension.empty()) continue;
    // Extension rules must have a description over 200 characters, without the "Not documented"
    // text, ending in a full stop.
    EXPECT_GT(meta.Description.size(), 200u) << meta.ID;
    EXPECT_EQ(meta.Description.find("Not documented"), std::string::npos) << meta.ID;
    EXPECT_EQ(meta.Description.back(), '.') << meta.ID;
  }
}

// Each rule lives in a source file named after the last part of its identifier,
// and its cases in a test file of the same name.
TEST(Catalog, OneSourceAndOneTestFilePerRule) {
  if (SourceDir().empty()) GTEST_SKIP() << "DORV_SOURCE_DIR is not set; ctest sets it to the source folder";
  for (const auto& rule : rules::Catalog()) {
    std::string file(rule->Meta().Name());
    // Maps the name to a file name. For example, ambiguous-name becomes ambiguous_name, which
    // needs src/rules/ambiguous_name.cpp and tests/rules/ambiguous_name_test.cpp.
    for (char& c : file)
      if (c == '-') c = '_';
    EXPECT_TRUE(std::filesystem::exists(SourceDir() / "src/rules" / (file + ".cpp"))) << rule->Meta().ID;
    EXPECT_TRUE(std::filesystem::exists(SourceDir() / "tests/rules" / (file + "_test.cpp"))) << rule->Meta().ID;
  }
}

TEST(Catalog, EveryRuleFindsNothingInAnEmptyModel) {
  model::Model empty = model::NewModel();
  for (const auto& rule : rules::Catalog()) {
    collectingReporter reporter;
    // Each rule gets a fresh reporter, so a count above zero names the rule that produced it.
    rule->Check(rules::Context{}, empty, reporter);
    EXPECT_EQ(reporter.all.size(), 0u) << rule->Meta().ID;
  }
}

using CatalogRobustness = CaseTest;

TEST_F(CatalogRobustness, ExtensionRulesFindNothingWithoutStoriesOrFeatures) {
  // The core model has no domain stories or features, which are what extension rules read.
  Load({{"core.dorv.yaml", CoreModel()}});
  for (const auto& rule : rules::Catalog()) {
    if (rule->Meta().Extension.empty()) continue;
    EXPECT_EQ(Check(*rule), Lines{}) << rule->Meta().ID;
  }
}

// Every key the core rules read, on every kind, given every kind of value.
TEST_F(CatalogRobustness, OddShapesOfTheCoreDocumentsNeverFault) {
  // 16 kinds, 25 keys and 9 values. Each kind and value pair adds two documents, thing and
  // thing-2, giving 288 documents. The same names recur across values, so rules also meet repeated
  // definitions.
  const char* kinds[] = {"subdomain",       "bounded-context", "aggregate",     "dynamic-consistency-boundary",
                         "command",         "event",           "event-handler", "policy",
                         "process-manager", "read-model",      "query",         "entity",
                         "value-object",    "domain-service",  "actor",         "external-system"};
  const char* keys[] = {"scope",
                        "boundedContexts",
                        "language",
                        "ubiquitousLanguage",
                        "identifiedBy",
                        "state",
                        "consults",
                        "data",
                        "publishes",
                        "handles",
                        "sideEffects",
                        "emits",
                        "deliveryGuarantee",
                        "idempotency",
                        "startsWhen",
                        "endsWhen",
                        "reactions",
                        "projections",
                        "schema",
                        "result",
                        "readModel",
                        "functions",
                        "type",
                        "backedBy",
                        "direction"};
  const char* values[] = {
      "null",
      "7",
      "''",
      "[]",
      "{}",
      "*anchor",
      "[null, 7, [x], {a: b}]",
      "{aggregate: [x], domain: {a: b}, boundedContext: *anchor, event: 1, when: [], translations: {language: 1}}",
      "[{when: 5}, {when: {timer: t}}, {term: [x], translations: [1, {language: [x]}, {language: *anchor}]}]",
  };
  std::string model;
  for (const char* kind : kinds) {
    for (const char* value : values) {
      // The anchor is defined on the first line of each body, so the *anchor value is a valid
      // alias inside the same document.
      std::string body = "anchor: &anchor [x]";
      for (const char* key : keys) body.append("\n").append(key).append(": ").append(value);
      model += Doc(kind, "thing", body);
      model += Doc(kind, "thing-2", body);
    }
  }
  Load({{"m.dorv.yaml", model}});
  // Some rules find things in that model; none may fault on it.
  for (const auto& rule : rules::Catalog()) EXPECT_NO_THROW(Check(*rule)) << rule->Meta().ID;
}

// Every key the extension rules read, at every level, given every kind of value.
TEST_F(CatalogRobustness, OddShapesOfStoriesAndFeaturesNeverFault) {
  // Values include scenario-like maps with wrong types in name, from, to, groups, edges and the
  // given/when/then slots.
  const char* values[] = {
      "null",
      "7",
      "''",
      "[]",
      "{}",
      "*anchor",
      "[null, 7, [x], {a: b}, *anchor]",
      "{name: 7, actor: [x], workObject: {a: b}, groups: *anchor, event: 1, command: [], boundedContext: null}",
      ("[{name: [x], from: 5, to: {actor: 5}, groups: [1, [x]], edges: {from: x}, workObjects: [3], "
       "sequenceNumber: x, when: 5, then: [x], rejection: {invariant: [x]}, invariant: 7}]"),
  };
  const char* keys[] = {"scope",       "sentences",    "actors", "groups",    "scenarios", "edges",
                        "workObjects", "given",        "when",   "then",      "events",    "emits",
                        "setTimers",   "cancelTimers", "timers", "invariants"};
  // Stories and features sit next to real core documents, so references in them can meet existing
  // targets.
  std::string model = CoreModel();
  for (const char* value : values) {
    std::string body = "anchor: &anchor [x]";
    for (const char* key : keys) body.append("\n").append(key).append(": ").append(value);
    // For each value, a domain-story, a feature and an aggregate "order" all receive the same
    // damaged body.
    model += Doc("domain-story", "story", body, testing_model::kDomainStorytelling);
    model += Doc("feature", "feature", body, testing_model::kGivenWhenThen);
    model += Doc("aggregate", "order", body);
  }
  // One feature per scope and value. The value appears as a whole scenario, as given, when and
  // then, and as each field of the when and then maps.
  for (const char* scope : {"{domain: d, boundedContext: b, aggregate: order}", "{domain: d, processManager: x}",
                            "{domain: d, boundedContext: b, dynamicConsistencyBoundary: quota}",
                            "{domain: d, boundedContext: b, readModel: orders}"}) {
    for (const char* value : values) {
      std::string body = std::string("anchor: &anchor [x]\nscope: ") + scope;
      body += std::string("\nscenarios: [") + value + ", {name: s, given: " + value + ", when: " + value +
              ", then: " + value + "}, {when: {command: " + value + ", actor: " + value + ", timer: " + value +
              ", query: " + value + "}, then: {events: " + value + ", emits: " + value + ", setTimers: " + value +
              ", rejection: " + value + "}}]";
      // The model grows with each appended Doc, so a name built from model.size() never repeats.
      model += Doc("feature", std::string("f-") + std::to_string(model.size()), body, testing_model::kGivenWhenThen);
    }
  }
  Load({{"m.dorv.yaml", model}});
  for (const auto& rule : rules::Catalog()) EXPECT_NO_THROW(Check(*rule)) << rule->Meta().ID;
}

// Documents whose references and lists are damaged in the ways the relationship
// rules walk them.
TEST_F(CatalogRobustness, DamagedReferencesNeverFault) {
  // Scopes that are a list, a scalar or hold a list domain. Handles and reactions with non-map
  // items. A scalar startsWhen and upstream. A mapping backedBy. A list readModel and a scalar
  // actors.
  const std::vector<File> damaged = {
      D("aggregate", "a", "scope: [d]"),
      D("event", "e", "scope: 7"),
      D("event-handler", "h", "scope: {domain: [x]}\nhandles: [7, [], {boundedContext: {}, event: e}]"),
      D("process-manager", "pm", "scope: {domain: d}\nstartsWhen: x\nreactions: [7, {when: [x]}, {when: {timer: t}}]"),
      D("context-mapping", "m", "upstream: 7\nparticipants: [x, {externalSystem: [x]}]"),
      D("actor", "teller", "backedBy: {bank: 1}"),
      D("query", "q", "readModel: [orders]\nactors: 7"),
  };
  Load(damaged);
  // Some rules may report findings on these documents. The test only demands that none throws.
  for (const auto& rule : rules::Catalog()) EXPECT_NO_THROW(Check(*rule)) << rule->Meta().ID;
}

}  // namespace
