// Cases of dorv/modeling/domain-without-bounded-context: where it fires and the near-misses where it stays quiet.

#include <gtest/gtest.h>

#include "rules/cases.h"

namespace {

using namespace rules_testing;

using DomainWithoutBoundedContext = CaseTest;

// A domain is reported at its own document unless some bounded context is scoped to it. The third
// case shows that subdomains, process managers and external systems do not count. Nor does a
// subdomain listing sales in boundedContexts, since sales is scoped to domain e.
TEST_F(DomainWithoutBoundedContext, Cases) {
  auto rule = RuleByID("dorv/modeling/domain-without-bounded-context");
  RunCases(*rule,
           {
               {"a domain alone", {D("domain", "d")}, {"domain \"d\" has no bounded contexts @domain/d.dorv.yaml:4:7"}},
               {"a bounded context", {D("domain", "d"), D("bounded-context", "sales", InDomain())}, {}},
               {"subdomains, process managers and external systems but no bounded context",
                {D("domain", "d"), D("subdomain", "core", InDomain() + "\ntype: core\nboundedContexts: [sales]"),
                 D("process-manager", "fulfilment", InDomain()), D("external-system", "bank", InDomain()),
                 D("bounded-context", "sales", InDomain("e"))},
                {"domain \"d\" has no bounded contexts @domain/d.dorv.yaml:4:7"}},
           });
}

}  // namespace
