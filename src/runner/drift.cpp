#include <filesystem>

#include "diag/ids.h"
#include "fs/file_system.h"
#include "msg/format.h"
#include "runner/engine.h"
#include "schema/schema.h"

namespace runner {
namespace {

// dir joined with a relative path and cleaned, so "." and "schemas" give
// "schemas", not "./schemas".
std::string JoinPath(const std::string& dir, const std::string& relative) {
  return (std::filesystem::path(dir) / std::filesystem::path(relative)).lexically_normal().string();
}

}  // namespace

std::optional<diag::Diagnostic> VerifyLocalSchemas(const std::string& dir, fs::FileSystem& files) {
  std::string folder = JoinPath(dir, "schemas");
  // Whatever cannot be seen to be a folder is no schemas folder to compare.
  base::Result<fs::EntryType> type = files.TypeOf(folder, fs::Links::kFollow);
  if (!type.ok() || *type != fs::EntryType::kFolder) return std::nullopt;
  base::Status verified = schema::Verify(folder, files);
  if (verified.ok()) return std::nullopt;

  diag::Diagnostic drift;
  drift.RuleID = diag::kSchemasDirectoryDrift;
  drift.Severity = diag::Severity::kError;
  drift.Location.File = folder;
  const base::Error& error = verified.error();
  if (const schema::VerifyError* why = error.As<schema::VerifyError>()) {
    drift.Message = msg::Sprintf(
        "local schemas/ deviates from this binary's schema set: %s. Run `dorv update-schema` to refresh.", why->Text());
    // The path is slash-separated; the path library turns it into the system's form.
    if (!why->Path.empty()) drift.Location.File = JoinPath(folder, why->Path);
  } else {
    drift.Message = error.Message();
  }
  return drift;
}

}  // namespace runner
