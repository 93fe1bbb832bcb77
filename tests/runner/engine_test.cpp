/*
 * Tests the rule runner. RuleReporter overwrites each finding's rule ID, severity and
 * documentation link with the rule's own. RunRules runs a list of rules over a model into a
 * reporter. LinkToDocumentation fills in links that are missing. ScriptedRule replays fixed
 * findings and can then throw a std::out_of_range, while ThrowingNonStandard throws an int. The
 * tests check that a throwing rule becomes one rule-panic error while earlier findings survive,
 * and that the output order does not depend on thread scheduling.
 */
#include "runner/engine.h"

#include <gtest/gtest.h>

#include "reporter/collector.h"
#include "runner/runner.h"

namespace runner {
namespace {

// A test rule that reports fixed findings, optionally throwing afterwards.
class ScriptedRule final : public rules::Rule {
 public:
  // extension chooses the documentation path the rule's link is built on; throws makes Check throw
  // only after all findings are reported.
  ScriptedRule(std::string id, diag::Severity severity, std::vector<diag::Diagnostic> findings,
               std::string extension = "", bool throws = false)
      : meta_{.ID = std::move(id), .Severity = severity, .Extension = std::move(extension)},
        findings_(std::move(findings)),
        throws_(throws) {}

  const rules::Meta& Meta() const override { return meta_; }

  void Check(const rules::Context&, const model::Model&, diag::Reporter& reporter) const override {
    for (const diag::Diagnostic& d : findings_) reporter.Report(d);
    // This what() text must appear verbatim after "panicked: " in the panic message checked below.
    if (throws_) throw std::out_of_range("vector::_M_range_check: __n (which is 3) >= this->size() (which is 0)");
  }

 private:
  rules::Meta meta_;
  std::vector<diag::Diagnostic> findings_;
  bool throws_;
};

class ThrowingNonStandard final : public rules::Rule {
 public:
  const rules::Meta& Meta() const override {
    // A function-local static, so the returned reference stays valid after the call returns.
    static const rules::Meta kMeta{.ID = "dorv/test/odd", .Severity = diag::Severity::kWarning};
    return kMeta;
  }
  // An int derives from no std::exception, so only a catch-all in the runner can turn this into a
  // panic.
  void Check(const rules::Context&, const model::Model&, diag::Reporter&) const override { throw 42; }
};

// Sets only message and location, with column 1, leaving rule ID, severity and link for the runner
// to stamp.
diag::Diagnostic Finding(std::string message, std::string file = "a.dorv.yaml", int line = 1) {
  diag::Diagnostic d;
  d.Message = std::move(message);
  d.Location = {std::move(file), line, 1};
  return d;
}

// The scripted rules ignore the model, so an empty model and a default context are enough to
// exercise the runner alone.
std::vector<diag::Diagnostic> RunAll(std::vector<std::unique_ptr<rules::Rule>> list) {
  reporter::Collector collector;
  model::Model empty = model::NewModel();
  RunRules(rules::Context{}, list, empty, collector);
  return collector.TakeAll();
}

// Whatever the rule put in RuleID, Severity and DocumentationURL is replaced, while message,
// location and related notes pass through unchanged.
TEST(RuleReporterTest, StampsIdentifierSeverityAndLinkOverWhatTheRuleSet) {
  reporter::Collector inner;
  RuleReporter stamped(inner, "dorv/modeling/x", diag::Severity::kWarning, "https://dorv.dev/l");
  diag::Diagnostic d = Finding("m");
  d.RuleID = "dorv/other/y";
  d.Severity = diag::Severity::kError;
  d.DocumentationURL = "https://elsewhere";
  d.Related = {{"note", {"b.dorv.yaml", 2, 3}}};
  stamped.Report(d);
  auto all = inner.TakeAll();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].RuleID, "dorv/modeling/x");
  EXPECT_EQ(all[0].Severity, diag::Severity::kWarning);
  EXPECT_EQ(all[0].DocumentationURL, "https://dorv.dev/l");
  EXPECT_EQ(all[0].Message, "m");
  EXPECT_EQ(all[0].Location, d.Location);
  EXPECT_EQ(all[0].Related, d.Related);
}

// The anchor comes from the ID with dorv/ dropped and the remaining slash turned into a dash, so
// dorv/modeling/core-rule gives #modeling-core-rule. A rule of the given-when-then extension links
// under /extensions/given-when-then/ instead.
TEST(RunRulesTest, FindingsCarryTheirRuleStampAndLink) {
  std::vector<std::unique_ptr<rules::Rule>> list;
  list.push_back(std::make_unique<ScriptedRule>("dorv/modeling/core-rule", diag::Severity::kWarning,
                                                std::vector{Finding("core", "a", 1)}));
  list.push_back(std::make_unique<ScriptedRule>("dorv/gwt/feature-rule", diag::Severity::kError,
                                                std::vector{Finding("gwt", "b", 1)}, rules::kGivenWhenThen));
  auto all = RunAll(std::move(list));
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].RuleID, "dorv/modeling/core-rule");
  EXPECT_EQ(all[0].Severity, diag::Severity::kWarning);
  EXPECT_EQ(all[0].DocumentationURL, "https://dorv.dev/reference/linter-rules/#modeling-core-rule");
  EXPECT_EQ(all[1].RuleID, "dorv/gwt/feature-rule");
  EXPECT_EQ(all[1].Severity, diag::Severity::kError);
  EXPECT_EQ(all[1].DocumentationURL,
            "https://dorv.dev/extensions/given-when-then/reference/linter-rules/#gwt-feature-rule");
}

// The broken rule reports one finding before it throws. That finding is kept under its own rule ID
// and one panic is added, so three findings give four entries.
TEST(RunRulesTest, ThrowingRuleBecomesOnePanicAndOtherFindingsStay) {
  std::vector<std::unique_ptr<rules::Rule>> list;
  list.push_back(std::make_unique<ScriptedRule>("dorv/modeling/before", diag::Severity::kWarning,
                                                std::vector{Finding("kept", "a", 1)}));
  list.push_back(std::make_unique<ScriptedRule>("dorv/modeling/broken", diag::Severity::kWarning,
                                                std::vector{Finding("reported before failing", "a", 2)}, "",
                                                /*throws=*/true));
  list.push_back(std::make_unique<ScriptedRule>("dorv/modeling/after", diag::Severity::kWarning,
                                                std::vector{Finding("also kept", "b", 1)}));
  auto all = RunAll(std::move(list));
  ASSERT_EQ(all.size(), 4u);
  // The panic has the zero location, so it sorts first.
  EXPECT_EQ(all[0].RuleID, "dorv/system/rule-panic");
  EXPECT_EQ(all[0].Severity, diag::Severity::kError);
  EXPECT_EQ(all[0].Message,
            "rule \"dorv/modeling/broken\" panicked: vector::_M_range_check: __n (which is 3) >= this->size() "
            "(which is 0)");
  EXPECT_TRUE(all[0].Location.IsZero());
  EXPECT_TRUE(all[0].Related.empty());
  EXPECT_EQ(all[0].DocumentationURL, "");  // the pipeline links it later
  // Filling the link later gives the panic the system-rule-panic anchor, derived from its ID.
  EXPECT_EQ(LinkToDocumentation({all[0]})[0].DocumentationURL,
            "https://dorv.dev/reference/linter-rules/#system-rule-panic");
  EXPECT_EQ(all[1].Message, "kept");
  EXPECT_EQ(all[2].Message, "reported before failing");
  EXPECT_EQ(all[2].RuleID, "dorv/modeling/broken");
  EXPECT_EQ(all[3].Message, "also kept");
}

TEST(RunRulesTest, NonStandardExceptionIsCaughtToo) {
  std::vector<std::unique_ptr<rules::Rule>> list;
  list.push_back(std::make_unique<ThrowingNonStandard>());
  auto all = RunAll(std::move(list));
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].Message, "rule \"dorv/test/odd\" panicked: unknown exception");
}

// Findings equal in every sort key come out grouped by rule in list order and,
// within one rule, in report order, however the threads were scheduled.
TEST(RunRulesTest, OrderOfEqualFindingsIsListOrderThenReportOrder) {
  // Repeated twenty times because an order that depends on scheduling could still come out right
  // once by chance.
  for (int round = 0; round < 20; ++round) {
    std::vector<std::unique_ptr<rules::Rule>> list;
    std::vector<std::string> expected;
    for (int r = 0; r < 40; ++r) {
      std::vector<diag::Diagnostic> findings;
      for (int f = 0; f < 3; ++f) {
        std::string message = "rule " + std::to_string(r) + " finding " + std::to_string(f);
        findings.push_back(Finding(message, "same.dorv.yaml", 7));
        expected.push_back(message);
      }
      // One identifier for all, so the collector cannot tell them apart.
      list.push_back(std::make_unique<ScriptedRule>("dorv/modeling/same", diag::Severity::kWarning, findings));
    }
    // Three panics: same zero location, same identifier; catalogue order decides.
    for (int r = 0; r < 3; ++r) {
      list.push_back(std::make_unique<ScriptedRule>("dorv/modeling/panic-" + std::to_string(r),
                                                    diag::Severity::kWarning, std::vector<diag::Diagnostic>{}, "",
                                                    true));
    }
    auto all = RunAll(std::move(list));
    // Forty rules of three findings each, plus three panics, give 123 entries.
    ASSERT_EQ(all.size(), 123u);
    // The panics carry the zero location and sort ahead of all others, filling the first three
    // slots in list order.
    for (int r = 0; r < 3; ++r) {
      EXPECT_NE(all[r].Message.find("panic-" + std::to_string(r)), std::string::npos) << all[r].Message;
    }
    // The rest must match expected, which was built rule by rule and, within each rule, finding by
    // finding.
    for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(all[i + 3].Message, expected[i]) << round;
  }
}

TEST(RunRulesTest, EmptyListReportsNothing) { EXPECT_TRUE(RunAll({}).empty()); }

// A finding without a link gets one on the core path from its ID, and an existing link, even one
// on an extension path, is kept. An ID without slashes still gets a link, with a bare dash as its
// anchor.
TEST(LinkToDocumentationTest, FillsOnlyMissingLinksOnTheCorePath) {
  diag::Diagnostic parserFinding;
  parserFinding.RuleID = "dorv/structure/unresolved-reference";
  diag::Diagnostic linked;
  linked.RuleID = "dorv/gwt/feature-without-scenarios";
  linked.DocumentationURL = "https://dorv.dev/extensions/given-when-then/reference/linter-rules/#gwt-x";
  diag::Diagnostic malformed;
  malformed.RuleID = "no-slashes";
  auto list = LinkToDocumentation({parserFinding, linked, malformed});
  EXPECT_EQ(list[0].DocumentationURL, "https://dorv.dev/reference/linter-rules/#structure-unresolved-reference");
  EXPECT_EQ(list[1].DocumentationURL, linked.DocumentationURL);
  EXPECT_EQ(list[2].DocumentationURL, "https://dorv.dev/reference/linter-rules/#-");
}

}  // namespace
}  // namespace runner
