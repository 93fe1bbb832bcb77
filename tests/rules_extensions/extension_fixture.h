#pragma once
// Runs one extension rule over a model resolved from YAML text and shows its
// findings as "message @file:line:column", one line each, in the order reported.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/fixture.h"
#include "resolver/resolver.h"
#include "rules/catalog.h"

namespace extension_testing {

using Lines = std::vector<std::string>;
using Factory = std::unique_ptr<rules::Rule> (*)();

inline constexpr std::string_view kStoryHeader =
    "apiVersion: schemas.dorv.dev/domain-storytelling/v1\nkind: domain-story\n";
inline constexpr std::string_view kFeatureHeader = "apiVersion: schemas.dorv.dev/given-when-then/v1\nkind: feature\n";

class collectingReporter final : public diag::Reporter {
 public:
  void Report(diag::Diagnostic diagnostic) override { all.push_back(std::move(diagnostic)); }
  std::vector<diag::Diagnostic> all;
};

inline std::string Where(const diag::Location& location) {
  return location.File + ":" + std::to_string(location.Line) + ":" + std::to_string(location.Column);
}

class ExtensionRuleTest : public ::testing::Test {
 protected:
  // Resolves the files, given as (path, text) pairs in path order; the files stay
  // alive until the next load.
  void Load(std::vector<std::pair<std::string, std::string>> files) {
    files_.clear();
    for (auto& [path, text] : files) files_.push_back(testing_model::Parse(path, text));
    resolution_ = resolver::Resolve(files_);
  }

  // Runs the rule over the model loaded last.
  Lines Check(const rules::Rule& rule) const {
    collectingReporter reporter;
    rule.Check(rules::Context{}, resolution_.Model, reporter);
    Lines lines;
    for (const diag::Diagnostic& d : reporter.all) {
      // The runner stamps these; a rule sets only message, location and notes.
      EXPECT_EQ(d.RuleID, "") << d.Message;
      EXPECT_EQ(d.DocumentationURL, "") << d.Message;
      EXPECT_TRUE(d.Related.empty()) << d.Message;
      lines.push_back(d.Message + " @" + Where(d.Location));
    }
    return lines;
  }

  Lines Run(Factory factory, std::vector<std::pair<std::string, std::string>> files) {
    Load(std::move(files));
    return Check(*factory());
  }
  // One file "m.dorv.yaml" holding `text`.
  Lines Run(Factory factory, const std::string& text) { return Run(factory, {{"m.dorv.yaml", text}}); }

  std::vector<parser::ParsedFile> files_;
  resolver::Resolution resolution_;
};

}  // namespace extension_testing
