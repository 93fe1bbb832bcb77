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
#include <vector>

#include "base/error.h"

namespace bench {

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

// The files of domain number `domain` with `boundedContexts` bounded contexts.
// `firstContext` numbers the domain's first bounded context among all of the
// model; it varies the names and sizes from one context to the next.
std::vector<ModelFile> BuildDomain(size_t domain, size_t boundedContexts, size_t firstContext);

// Writes a model of about `targetDocuments` documents (never fewer than one
// domain with one bounded context) into `root`, which must not exist yet or be
// empty. The same target always gives the same files.
base::Result<ModelSummary> GenerateModel(const std::filesystem::path& root, size_t targetDocuments);

}  // namespace bench
