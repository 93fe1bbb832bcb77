#pragma once
// Runs one rule over a model resolved from YAML text and shows its findings as
// lines that read like the output: "message @file:line:column", each related note
// below it as "  note @file:line:column".

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/fixture.h"
#include "resolver/resolver.h"
#include "rules/catalog.h"

namespace rules_testing {

using testing_model::Doc;
using Lines = std::vector<std::string>;

class collectingReporter final : public diag::Reporter {
 public:
  void Report(diag::Diagnostic diagnostic) override { all.push_back(std::move(diagnostic)); }
  std::vector<diag::Diagnostic> all;
};

using testing_model::Where;

// The scopes most cases put their documents in.
inline constexpr char kInDomain[] = "scope: {domain: d}";
inline constexpr char kInContext[] = "scope: {domain: d, boundedContext: b}";
inline constexpr char kInAggregate[] = "scope: {domain: d, boundedContext: b, aggregate: a}";

// A rule that finds nothing, standing in for an identifier the catalogue lacks.
class missingRule final : public rules::Rule {
 public:
  void Check(const rules::Context&, const model::Model&, diag::Reporter&) const override {}
  const rules::Meta& Meta() const override {
    static const rules::Meta none{};
    return none;
  }
};

// The catalogue's rule of that identifier; the test fails if there is none.
inline std::unique_ptr<rules::Rule> RuleByID(std::string_view id) {
  for (std::unique_ptr<rules::Rule>& rule : rules::Catalog())
    if (rule->Meta().ID == id) return std::move(rule);
  ADD_FAILURE() << "no rule " << id << " in the catalogue";
  return std::make_unique<missingRule>();
}

class RuleTest : public ::testing::Test {
 protected:
  // Resolves the files, given as (path, text) pairs in path order, and runs the
  // rule over the model; the files stay alive until the next call.
  Lines Run(const rules::Rule& rule, std::vector<std::pair<std::string, std::string>> files) {
    Load(std::move(files));
    return Check(rule);
  }
  Lines Run(const rules::Rule& rule, const std::string& text) { return Run(rule, {{"m.dorv.yaml", text}}); }
  // The same, for the catalogue's rule of that identifier.
  Lines Run(std::string_view id, std::vector<std::pair<std::string, std::string>> files) {
    return Run(*RuleByID(id), std::move(files));
  }
  Lines Run(std::string_view id, const std::string& text) { return Run(*RuleByID(id), text); }

  void Load(std::vector<std::pair<std::string, std::string>> files) {
    files_.clear();
    for (auto& [path, text] : files) files_.push_back(testing_model::Parse(path, text));
    resolution_ = resolver::Resolve(files_);
  }

  // Runs the rule over the model loaded last.
  Lines Check(const rules::Rule& rule) const {
    collectingReporter reporter;
    rule.Check(rules::Context{}, resolution_.Model, reporter);
    for (const diag::Diagnostic& d : reporter.all) {
      // The runner stamps these; a rule leaves them alone.
      EXPECT_EQ(d.RuleID, "") << d.Message;
      EXPECT_EQ(d.DocumentationURL, "") << d.Message;
    }
    return testing_model::FindingLines(reporter.all);
  }

  std::vector<parser::ParsedFile> files_;
  resolver::Resolution resolution_;
};

}  // namespace rules_testing
