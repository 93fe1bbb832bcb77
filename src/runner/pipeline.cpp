#include "loader/loader.h"
#include "parser/parser.h"
#include "reporter/collector.h"
#include "resolver/resolver.h"
#include "rules/catalog.h"
#include "runner/engine.h"
#include "runner/runner.h"

namespace runner {

base::Result<Outcome> RunWithModel(const Context& context, const std::string& dir) {
  reporter::Collector collector;
  Outcome outcome;

  if (std::optional<diag::Diagnostic> drift = verifyLocalSchemas(dir)) {
    collector.Report(std::move(*drift));
    outcome.Diagnostics = linkToDocumentation(collector.All());
    return outcome;
  }

  base::Result<std::vector<std::string>> paths = loader::Walk(dir);
  if (!paths.ok()) return paths.error();

  outcome.Files.reserve(paths->size());
  for (const std::string& path : *paths) {
    base::Result<parser::ParseResult> parsed = parser::Parse(path);
    if (!parsed.ok()) return parsed.error();
    for (diag::Diagnostic& diagnostic : parsed->Diagnostics) collector.Report(std::move(diagnostic));
    outcome.Files.push_back(std::move(parsed->File));
  }

  resolver::Resolution resolution = resolver::Resolve(outcome.Files);
  for (diag::Diagnostic& diagnostic : resolution.Diagnostics) collector.Report(std::move(diagnostic));
  outcome.Model = std::move(resolution.Model);

  if (!collector.HasErrors()) RunRules(context, rules::Catalog(), *outcome.Model, collector);

  outcome.Diagnostics = linkToDocumentation(collector.All());
  return outcome;
}

base::Result<std::vector<diag::Diagnostic>> Run(const Context& context, const std::string& dir) {
  base::Result<Outcome> outcome = RunWithModel(context, dir);
  if (!outcome.ok()) return outcome.error();
  return std::move(outcome->Diagnostics);
}

}  // namespace runner
