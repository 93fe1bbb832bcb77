#pragma once
// Runs one rule over a model resolved from YAML text and shows its findings as
// lines that read like the output: "message @file:line:column", each related note
// below it as "  note @file:line:column".

#include <memory>
#include <string>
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

class RuleTest : public ::testing::Test {
 protected:
  // Resolves the files, given as (path, text) pairs in path order, and runs the
  // rule over the model; the files stay alive until the next call.
  Lines Run(const rules::Rule& rule, std::vector<std::pair<std::string, std::string>> files) {
    Load(std::move(files));
    return Check(rule);
  }
  Lines Run(const rules::Rule& rule, const std::string& text) { return Run(rule, {{"m.dorv.yaml", text}}); }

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
