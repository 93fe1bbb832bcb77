#pragma once
// Case tables for rules: each case is a small model, one document per file, and
// the findings it must give ("message @file:line:column"), none for a near-miss.
// A document's file is "<kind>/<name>.dorv.yaml", so a finding at a document's
// name reads "@<kind>/<name>.dorv.yaml:4:7".

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rules/rule_fixture.h"

namespace rules_testing {

using File = std::pair<std::string, std::string>;

// One document in a file of its own; `file` tells apart two documents of one kind
// and name (in different scopes).
inline File D(std::string_view kind, std::string_view name, std::string_view body = "", std::string_view file = "") {
  std::string path = std::string(kind) + "/" + std::string(file.empty() ? name : file) + ".dorv.yaml";
  return {std::move(path), rules_testing::Doc(kind, name, body)};
}

struct Case {
  const char* what;
  std::vector<File> files;
  Lines findings;
};

class CaseTest : public rules_testing::RuleTest {
 protected:
  void RunCases(const rules::Rule& rule, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      EXPECT_EQ(Run(rule, c.files), c.findings);
    }
  }
};

// Scopes of the documents of the cases: domain d, bounded contexts given by name.
inline std::string InDomain(std::string_view domain = "d") { return "scope: {domain: " + std::string(domain) + "}"; }
inline std::string InContext(std::string_view context, std::string_view domain = "d") {
  return "scope: {domain: " + std::string(domain) + ", boundedContext: " + std::string(context) + "}";
}
inline std::string InAggregate(std::string_view context, std::string_view aggregate, std::string_view domain = "d") {
  return "scope: {domain: " + std::string(domain) + ", boundedContext: " + std::string(context) +
         ", aggregate: " + std::string(aggregate) + "}";
}
inline std::string InBoundary(std::string_view context, std::string_view boundary, std::string_view domain = "d") {
  return "scope: {domain: " + std::string(domain) + ", boundedContext: " + std::string(context) +
         ", dynamicConsistencyBoundary: " + std::string(boundary) + "}";
}

}  // namespace rules_testing
