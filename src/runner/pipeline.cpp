#include <filesystem>
#include <system_error>

#include "loader/loader.h"
#include "msg/format.h"
#include "parser/parser.h"
#include "reporter/collector.h"
#include "resolver/resolver.h"
#include "rules/catalog.h"
#include "runner/engine.h"
#include "runner/runner.h"
#include "schema/schema.h"

namespace runner {
namespace {

constexpr char kSchemasDrift[] = "dorv/system/schemas-directory-drift";

// dir joined with a relative path and cleaned, so "." and "schemas" give
// "schemas", not "./schemas".
std::string joinPath(const std::string& dir, const std::string& relative) {
  return (std::filesystem::path(dir) / std::filesystem::path(relative)).lexically_normal().string();
}

}  // namespace

std::optional<diag::Diagnostic> verifyLocalSchemas(const std::string& dir) {
  std::string folder = joinPath(dir, "schemas");
  std::error_code ignored;
  if (!std::filesystem::is_directory(folder, ignored)) return std::nullopt;
  base::Status verified = schema::Verify(folder);
  if (verified.ok()) return std::nullopt;

  diag::Diagnostic drift;
  drift.RuleID = kSchemasDrift;
  drift.Severity = diag::SeverityError;
  drift.Location.File = folder;
  const base::Error& error = verified.error();
  if (const schema::VerifyError* why = error.As<schema::VerifyError>()) {
    std::string detail = why->Path.empty() ? why->Reason : why->Path + ": " + why->Reason;
    drift.Message = msg::Sprintf(
        "local schemas/ deviates from this binary's schema set: %s. Run `dorv update-schema` to refresh.", detail);
    // The path is slash-separated; the path library turns it into the system's form.
    if (!why->Path.empty()) drift.Location.File = joinPath(folder, why->Path);
  } else {
    drift.Message = error.Message();
  }
  return drift;
}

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
