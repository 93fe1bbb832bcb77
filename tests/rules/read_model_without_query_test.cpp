// Cases of dorv/modeling/read-model-without-query: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/cases.h"

namespace {

using namespace rules_testing;

using ReadModelWithoutQuery = CaseTest;

TEST_F(ReadModelWithoutQuery, Cases) {
  auto rule = RuleByID("dorv/modeling/read-model-without-query");
  // Reported at the read model's own document, read-model/orders.dorv.yaml.
  const char kUnread[] = "read-model \"orders\" is not accessed by any query @read-model/orders.dorv.yaml:4:7";
  // A query counts only when it is in the same bounded context and its readModel names orders. A
  // query in "t", or one without readModel, leaves the finding in place.
  RunCases(*rule,
           {
               {"no query", {D("read-model", "orders", InContext("s"))}, {kUnread}},
               {"a query of its bounded context",
                {D("read-model", "orders", InContext("s")), D("query", "q", InContext("s") + "\nreadModel: orders")},
                {}},
               {"only a query of another bounded context",
                {D("read-model", "orders", InContext("s")), D("query", "q", InContext("t") + "\nreadModel: orders")},
                {kUnread}},
               {"a query without readModel",
                {D("read-model", "orders", InContext("s")), D("query", "q", InContext("s"))},
                {kUnread}},
           });
}

}  // namespace
