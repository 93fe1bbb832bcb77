// The field-reference rules 15 to 18 never speak in a lint run: reference
// resolution reports the same faults as errors first, and errors keep the rules
// from running. Run the whole catalogue over such a model built in-process to
// show that the rules themselves find them, stamped like any finding.

#include <gtest/gtest.h>

#include <algorithm>

#include "reporter/collector.h"
#include "rules/cases.h"
#include "runner/runner.h"

namespace {

using namespace rules_testing;

// Each document plants one fault: identifiedBy field id absent from an empty state, customer
// absent from the command's empty data, orderId absent from the event's empty data, and timer
// field dueAt absent from the process manager's state.
TEST_F(CaseTest, CatalogFindsWhatResolutionAlsoReportsForRulesFifteenToEighteen) {
  // Load resolves the documents, so resolution_ holds both the resolver's diagnostics and the
  // model the rules run over.
  Load({
      D("domain", "d"),
      D("bounded-context", "s", InDomain()),
      D("aggregate", "order", InContext("s") + "\nidentifiedBy: {source: state, field: id}\nstate: {properties: {}}"),
      D("dynamic-consistency-boundary", "quota",
        InContext("s") + "\nidentifiedBy: [{name: c, source: command-payload, field: customer}]"),
      D("command", "reserve", InBoundary("s", "quota") + "\ndata: {}\npublishes: [reserved]"),
      D("event", "reserved", InContext("s") + "\ndata: {}"),
      D("process-manager", "fulfilment",
        InDomain() + "\ncorrelatedBy: {source: event-field, field: orderId}\nstate: {}\n"
                     "startsWhen: [{boundedContext: s, event: reserved}]\ntimers: [{name: deadline, at: dueAt}]"),
  });
  // Each resolver diagnostic must be an error, the severity that stops rules in a lint run.
  std::vector<std::string> resolverMessages;
  for (const diag::Diagnostic& d : resolution_.Diagnostics) {
    EXPECT_EQ(d.Severity, diag::Severity::kError);
    resolverMessages.push_back(d.RuleID + ": " + d.Message);
  }
  // The resolver reports the four faults in this order, all under the one unresolved-reference
  // rule ID.
  EXPECT_EQ(resolverMessages,
            (std::vector<std::string>{
                "dorv/structure/unresolved-reference: unresolved state field \"id\"",
                "dorv/structure/unresolved-reference: unresolved state field \"dueAt\"",
                "dorv/structure/unresolved-reference: correlation field \"orderId\" not found in data of event "
                "\"reserved\"",
                "dorv/structure/unresolved-reference: identifier field \"customer\" not found in data of command "
                "\"reserve\"",
            }))
      << "the resolver reports each situation first";

  reporter::Collector collector;
  // The rules run directly on the resolved model with an empty Context, bypassing the error gate.
  // Each finding goes to the collector.
  runner::RunRules(rules::Context{}, rules::Catalog(), resolution_.Model, collector);
  std::vector<std::string> found;
  for (const diag::Diagnostic& d : collector.TakeAll()) {
    // Keeps only structure rules, so other rules' findings over this sparse model stay out of the
    // comparison.
    if (!d.RuleID.starts_with("dorv/structure/")) continue;
    // Each line carries rule ID, severity text, message, location and documentation URL, so the
    // stamping is compared too.
    found.push_back(d.RuleID + " " + std::string(diag::SeverityText(d.Severity)) + " " + d.Message + " @" +
                    Where(d.Location) + " " + d.DocumentationURL);
  }
  // Documentation base for core rules. Each expected line appends the anchor, which is
  // "structure-" followed by the rule's last name part.
  const std::string kCoreRules = "https://dorv.dev/reference/linter-rules/#";
  // Columns point at the offending value: customer starts at column 58 of "identifiedBy: [{name:
  // c, source: command-payload, field: customer}]", orderId at 44 of its correlatedBy line, and
  // dueAt at 31 of "timers: [{name: deadline, at: dueAt}]" on the ninth line.
  EXPECT_EQ(found, (std::vector<std::string>{
                       "dorv/structure/aggregate-identified-by-field error aggregate \"order\" identifiedBy.field "
                       "\"id\" is not declared in state.properties @aggregate/order.dorv.yaml:6:38 " +
                           kCoreRules + "structure-aggregate-identified-by-field",
                       "dorv/structure/dynamic-consistency-boundary-identified-by-field error DCB \"quota\" "
                       "identifiedBy.field \"customer\" is not declared in command \"reserve\" data.properties "
                       "@dynamic-consistency-boundary/quota.dorv.yaml:6:58 " +
                           kCoreRules + "structure-dynamic-consistency-boundary-identified-by-field",
                       "dorv/structure/process-manager-correlated-by-field error process-manager \"fulfilment\" "
                       "correlatedBy.field \"orderId\" is not declared in event \"reserved\" data.properties "
                       "@process-manager/fulfilment.dorv.yaml:6:44 " +
                           kCoreRules + "structure-process-manager-correlated-by-field",
                       "dorv/structure/process-manager-timer-at-field error process-manager \"fulfilment\" timer "
                       "\"deadline\" references state field \"dueAt\", which is not declared in state.properties "
                       "@process-manager/fulfilment.dorv.yaml:9:31 " +
                           kCoreRules + "structure-process-manager-timer-at-field",
                   }));
}

}  // namespace
