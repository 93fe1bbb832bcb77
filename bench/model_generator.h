#pragma once
// Writes a synthetic but realistic model for the lint benchmark: domains made of
// bounded contexts, each with aggregates (commands, events, invariants), a dynamic
// consistency boundary, read models and queries, an entity, a value object, a
// domain service, actors and features; per domain the subdomains, external
// systems, context mappings, policies, event handlers, a process manager and a
// domain story. Every reference resolves and every consumer that crosses two
// bounded contexts has a mapping, so `dorv lint` reports no errors and the rules
// run over the whole model.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "msg/format.h"

namespace bench {

// The apiVersion of core documents.
std::string CoreVersion();

// Writes YAML line by line, two blanks per level.
class Doc {
 public:
  Doc& Line(int depth, std::string_view text) {
    text_.append(static_cast<size_t>(depth) * 2, ' ');
    text_.append(text);
    text_ += '\n';
    return *this;
  }
  Doc& Key(int depth, std::string_view key, std::string_view value) {
    return Line(depth, std::string(key) + ": " + std::string(value));
  }
  // A quoted scalar, for payload values that must stay text.
  Doc& Quoted(int depth, std::string_view key, std::string_view value) { return Key(depth, key, msg::Quote(value)); }
  Doc& Header(std::string_view apiVersion, std::string_view kind, std::string_view name) {
    Key(0, "apiVersion", apiVersion);
    Key(0, "kind", kind);
    return Key(0, "name", name);
  }
  Doc& Description(std::string_view text) { return Key(0, "description", text); }
  Doc& DomainScope(std::string_view domain) {
    Line(0, "scope:");
    return Key(1, "domain", domain);
  }
  Doc& ContextScope(std::string_view domain, std::string_view context) {
    DomainScope(domain);
    return Key(1, "boundedContext", context);
  }
  // "key:" opening a JSON Schema of an object; its properties follow at depth + 2.
  Doc& ObjectSchema(int depth, std::string_view key) {
    Line(depth, std::string(key) + ":");
    Key(depth + 1, "type", "object");
    return Line(depth + 1, "properties:");
  }
  // A JSON Schema property: name, type and, when given, format.
  Doc& Property(int depth, std::string_view name, std::string_view type, std::string_view format = {}) {
    Line(depth, std::string(name) + ":");
    Key(depth + 1, "type", type);
    if (!format.empty()) Key(depth + 1, "format", format);
    return *this;
  }
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

// One file of the model: its path below the model folder and its YAML documents.
struct ModelFile {
  std::string path;
  std::vector<std::string> documents;

  // The file's text: the documents joined by "---" lines.
  std::string Text() const;
};

// What a generation produced.
struct ModelSummary {
  size_t domains = 0;
  size_t boundedContexts = 0;
  size_t files = 0;
  size_t documents = 0;
  size_t bytes = 0;
};

// Writes `files` below `root` and adds them to `summary`.
base::Status WriteFiles(const std::filesystem::path& root, const std::vector<ModelFile>& files, ModelSummary& summary);

// The files of domain number `domain` with `boundedContexts` bounded contexts.
// `firstContext` numbers the domain's first bounded context among all of the
// model; it varies the names and sizes from one context to the next.
std::vector<ModelFile> BuildDomain(size_t domain, size_t boundedContexts, size_t firstContext);

// Writes a model of about `targetDocuments` documents (never fewer than one
// domain with one bounded context) into `root`, which must not exist yet or be
// empty. The same target always gives the same files.
base::Result<ModelSummary> GenerateModel(const std::filesystem::path& root, size_t targetDocuments);

}  // namespace bench
