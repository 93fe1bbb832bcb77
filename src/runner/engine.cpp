/*
 * Runs the rules over a model and shapes their findings. RunRules gives each rule in the list its
 * own RuleFindings buffer and runs the rules as tasks through base::RunTasks. RunRule wraps the
 * buffer in a RuleReporter that stamps the rule's identity, and it turns any exception into a
 * panic diagnostic. The buffers are then forwarded in list order, so the output order follows the
 * catalogue rather than task scheduling. LinkToDocumentation later fills in the missing links,
 * computing each identifier's link once.
 */
#include "runner/engine.h"

#include <exception>

#include <absl/container/flat_hash_map.h>

#include "base/workers.h"
#include "diag/ids.h"
#include "msg/format.h"
#include "runner/runner.h"

namespace runner {
namespace {

// One rule's findings, kept apart so they can be passed on in catalogue order.
class RuleFindings final : public diag::Reporter {
 public:
  // There is no locking, because each buffer is written only by the one task that runs its rule.
  void Report(diag::Diagnostic diagnostic) override { Diagnostics.push_back(std::move(diagnostic)); }
  std::vector<diag::Diagnostic> Diagnostics;
};

void ReportPanic(diag::Reporter& reporter, const std::string& ruleID, std::string_view failure) {
  diag::Diagnostic panic;
  panic.RuleID = diag::kRulePanic;
  panic.Severity = diag::Severity::kError;
  panic.Message = msg::Sprintf("rule %q panicked: %v", ruleID, failure);
  // This goes to the unstamped reporter, so the kRulePanic identifier and error severity are not
  // overwritten by the failing rule's own stamp.
  reporter.Report(std::move(panic));
}

}  // namespace

void RuleReporter::Report(diag::Diagnostic diagnostic) {
  diagnostic.RuleID = ruleID_;
  // These overwrite whatever the rule set, so a rule cannot report under another identifier or
  // severity.
  diagnostic.Severity = severity_;
  diagnostic.DocumentationURL = documentationURL_;
  inner_.Report(std::move(diagnostic));
}

void RunRule(const rules::Context& context, const rules::Rule& rule, const model::Model& model,
             diag::Reporter& reporter) {
  const rules::Meta& meta = rule.Meta();
  RuleReporter stamped(reporter, meta.ID, meta.Severity, meta.DocumentationURL());
  try {
    rule.Check(context, model, stamped);
  } catch (const std::exception& failure) {
    // Findings the rule reported before the throw stay in the buffer and are forwarded together
    // with the panic.
    ReportPanic(reporter, meta.ID, failure.what());
  } catch (...) {
    ReportPanic(reporter, meta.ID, "unknown exception");
  }
}

void RunRules(const Context& context, const std::vector<std::unique_ptr<rules::Rule>>& list, const model::Model& model,
              diag::Reporter& reporter) {
  // There is one buffer per rule index, so task i writes only findings[i].
  std::vector<RuleFindings> findings(list.size());
  base::RunTasks(list.size(), [&](size_t i) { RunRule(context, *list[i], model, findings[i]); });
  // The buffers are forwarded in list order, rule 0 first, each as one batch moved out of its
  // buffer.
  for (RuleFindings& rule : findings) {
    reporter.ReportAll(std::move(rule.Diagnostics));
  }
}

std::vector<diag::Diagnostic> LinkToDocumentation(std::vector<diag::Diagnostic> list) {
  // One identifier is one shared text, so each identifier's link is made once.
  absl::flat_hash_map<diag::SharedText, diag::SharedText> links;
  for (diag::Diagnostic& diagnostic : list) {
    if (!diagnostic.DocumentationURL.empty()) continue;
    // try_emplace inserts an empty link the first time an identifier is seen, and `added` says
    // whether the link must still be computed. Later diagnostics with the same identifier reuse
    // the stored link. Diagnostics that already carry a link are left untouched.
    auto [link, added] = links.try_emplace(diagnostic.RuleID);
    if (added) link->second = diag::DocumentationURL(diagnostic.RuleID);
    diagnostic.DocumentationURL = link->second;
  }
  return list;
}

}  // namespace runner
