#pragma once
// Builds parsed files from YAML text for tests of the model and the resolver.

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "diag/diagnostic.h"
#include "parser/parsed_file.h"
#include "yaml/reader.h"

namespace testing_model {

inline constexpr std::string_view kCore = "schemas.dorv.dev/core/v1";
inline constexpr std::string_view kGivenWhenThen = "schemas.dorv.dev/given-when-then/v1";
inline constexpr std::string_view kDomainStorytelling = "schemas.dorv.dev/domain-storytelling/v1";

// One document of the given schema: the envelope, then `body` (YAML lines, flow
// style welcome), ended by a separator line.
inline std::string Doc(std::string_view kind, std::string_view name, std::string_view body = "",
                       std::string_view apiVersion = kCore) {
  std::string text = "---\napiVersion: " + std::string(apiVersion) + "\nkind: " + std::string(kind) +
                     "\nname: " + std::string(name) + "\n";
  if (!body.empty()) text += std::string(body) + "\n";
  return text;
}

inline parser::ParsedFile Parse(std::string path, std::string_view text) {
  parser::ParsedFile file(std::move(path));
  auto documents = yaml::ReadAll(text);
  EXPECT_TRUE(documents.ok()) << text;
  if (documents.ok())
    for (auto& document : *documents) file.AddDocument(std::move(document));
  return file;
}

// The root of the one document of a YAML text, kept alive by the test.
class OneDocument {
 public:
  explicit OneDocument(std::string_view text) : file_(Parse("one.dorv.yaml", text)) {}
  ast::Node Root() const { return file_.Documents().at(0); }

 private:
  parser::ParsedFile file_;
};

// "file:line:column", as the output prints a location.
inline std::string Where(const diag::Location& location) {
  return location.File + ":" + std::to_string(location.Line) + ":" + std::to_string(location.Column);
}

// Findings as lines that read like the output: "message @file:line:column", each
// related note below it as "  note @file:line:column".
inline std::vector<std::string> FindingLines(const std::vector<diag::Diagnostic>& diagnostics) {
  std::vector<std::string> lines;
  for (const diag::Diagnostic& d : diagnostics) {
    lines.push_back(d.Message + " @" + Where(d.Location));
    for (const diag::Related& note : d.Related) lines.push_back("  " + note.Message + " @" + Where(note.Location));
  }
  return lines;
}

}  // namespace testing_model
