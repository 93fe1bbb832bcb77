#pragma once
// Runs one extension rule over a model resolved from YAML text and shows its
// findings as "message @file:line:column", one line each, in the order reported.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rules/catalog.h"
#include "rules_completeness/rule_fixture.h"

namespace extension_testing {

using rules_testing::Lines;
using Factory = std::unique_ptr<rules::Rule> (*)();

inline constexpr std::string_view kStoryHeader =
    "apiVersion: schemas.dorv.dev/domain-storytelling/v1\nkind: domain-story\n";
inline constexpr std::string_view kFeatureHeader = "apiVersion: schemas.dorv.dev/given-when-then/v1\nkind: feature\n";

using rules_testing::collectingReporter;
using rules_testing::Where;

// The shared rule fixture, taking a rule factory as the extension tables list them.
class ExtensionRuleTest : public rules_testing::RuleTest {
 protected:
  Lines Run(Factory factory, std::vector<std::pair<std::string, std::string>> files) {
    return RuleTest::Run(*factory(), std::move(files));
  }
  // One file "m.dorv.yaml" holding `text`.
  Lines Run(Factory factory, const std::string& text) { return Run(factory, {{"m.dorv.yaml", text}}); }
};

}  // namespace extension_testing
