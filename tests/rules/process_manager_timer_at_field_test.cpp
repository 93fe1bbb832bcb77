// Cases of dorv/structure/process-manager-timer-at-field: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/field_reference_cases.h"

namespace {

using namespace rules_testing;

using ProcessManagerTimerAtField = CaseTest;

// Only timers with an at field are checked against state.properties. The reminder timer uses after
// and is never reported. The nameless timer is still reported, with an empty name.
TEST_F(ProcessManagerTimerAtField, Cases) {
  auto rule = RuleByID("dorv/structure/process-manager-timer-at-field");
  // The state key is added only for a non-empty argument, so the "no state" case has no state at
  // all rather than an empty one.
  auto manager = [](std::string_view state) {
    std::string body = InDomain() +
                       "\ntimers:\n"
                       "  - {name: deadline, at: dueAt}\n"
                       "  - {name: reminder, after: {value: 1, unit: days}}\n"
                       "  - {at: expiresAt}";
    if (!state.empty()) body += "\nstate: " + std::string(state);
    return D("process-manager", "fulfilment", body);
  };
  // Points at the deadline timer's at value in fulfilment's file.
  const std::string kDeadline =
      "process-manager \"fulfilment\" timer \"deadline\" references state field \"dueAt\", which is not declared in "
      "state.properties @process-manager/fulfilment.dorv.yaml:7:26";
  const std::string kNameless =
      "process-manager \"fulfilment\" timer \"\" references state field \"expiresAt\", which is not declared in "
      "state.properties @process-manager/fulfilment.dorv.yaml:9:10";
  // Findings follow timer order. Declaring dueAt removes only the deadline finding; declaring both
  // fields silences the rule.
  RunCases(*rule, {
                      {"no state", {manager("")}, {kDeadline, kNameless}},
                      {"state declares one", {manager("{properties: {dueAt: {}}}")}, {kNameless}},
                      {"state declares both", {manager("{properties: {dueAt: {}, expiresAt: {}}}")}, {}},
                  });
}

}  // namespace
