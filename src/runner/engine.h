#pragma once
// The pieces of the rule runner and the pipeline below the public entry points,
// declared here so they can be tested on their own.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "diag/diagnostic.h"
#include "fs/file_system.h"
#include "model/model.h"
#include "rules/rule.h"

namespace runner {

// Stamps one rule's identifier, severity and documentation link on every finding,
// whatever the rule set there, before passing it on. Message, location and related
// notes pass unchanged.
class RuleReporter final : public diag::Reporter {
 public:
  RuleReporter(diag::Reporter& inner, diag::SharedText ruleID, diag::Severity severity,
               diag::SharedText documentationURL)
      : inner_(inner), ruleID_(ruleID), severity_(severity), documentationURL_(documentationURL) {}

  void Report(diag::Diagnostic diagnostic) override;

 private:
  diag::Reporter& inner_;
  diag::SharedText ruleID_;
  diag::Severity severity_;
  diag::SharedText documentationURL_;
};

// Runs one rule through its own ruleReporter. Anything the check throws ends only
// this rule: it is caught here and reported to `reporter` (not stamped) as one
// "dorv/system/rule-panic" error; what the rule reported before stays.
void RunRule(const rules::Context& context, const rules::Rule& rule, const model::Model& model,
             diag::Reporter& reporter);

// Gives every diagnostic without a documentation link the link of its identifier
// on the core path of the documentation site.
std::vector<diag::Diagnostic> LinkToDocumentation(std::vector<diag::Diagnostic> list);

// The drift check: when <dir>/schemas is a folder that differs from the built-in
// schema set, the one "dorv/system/schemas-directory-drift" diagnostic saying how.
// `files` is the disk it looks at.
std::optional<diag::Diagnostic> VerifyLocalSchemas(const std::string& dir, fs::FileSystem& files = fs::Disk());

}  // namespace runner
