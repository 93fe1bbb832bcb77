// bench-phases: runs the steps of a lint run one after the other, in process,
// over a model folder, and prints the wall time and resident memory after each,
// so a slow lint can be traced to its step. The parse step is also taken apart
// (reading, the libyaml events alone, building node trees, the check that each
// document decodes, schema validation over the trees), and each rule is timed
// on its own.
//   bench-phases <model folder> [--top N]

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ast/node.h"
#include "base/workers.h"
#include "base/writer.h"
#include "bench/floor.h"
#include "jsonschema/evaluate.h"
#include "loader/loader.h"
#include "msg/format.h"
#include "parser/parser.h"
#include "parser/schemas.h"
#include "reporter/collector.h"
#include "reporter/formatter.h"
#include "resolver/resolver.h"
#include "rules/catalog.h"
#include "runner/engine.h"
#include "runner/runner.h"
#include "yaml/decode.h"
#include "yaml/node_value.h"
#include "yaml/reader.h"

namespace {

void Print(std::string_view text) { (void)base::Stdout().Write(text); }

// Formats `value` with `digits` decimals, e.g. Fixed(1.23456, 3) gives "1.235"; the 64-byte buffer
// bounds the text.
std::string Fixed(double value, int digits) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", digits, value);
  return buffer;
}

// Never truncates: text already `width` long or longer comes back unchanged.
std::string PadRight(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string PadLeft(std::string text, size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// The resident set of this process now, in MiB.
double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  // The second field of /proc/self/statm is the resident size in pages; if the file cannot be read
  // it stays 0.
  statm >> pages >> resident;
  // Pages times the page size, over 2^20: e.g. 25600 resident pages of 4096 bytes give 100.0 MiB.
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Times one step and prints its line: name, seconds, resident memory after it.
void Step(std::string_view name, const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  // The work runs on this thread before the clock stops; memory is sampled afterwards, so it
  // includes whatever the step still holds.
  work();
  double seconds = Seconds(start);
  Print(PadRight(std::string(name), 44) + PadLeft(Fixed(seconds, 3), 8) + " s" + PadLeft(Fixed(ResidentMiB(), 1), 10) +
        " MiB\n");
}

// Ends the process with status 1, so no later step runs.
void Fail(std::string_view message) {
  (void)base::Stderr().Write(msg::Sprintf("bench-phases: %s\n", message));
  std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) Fail("usage: bench-phases <model folder> [--top N]");
  std::string dir = argv[1];
  size_t top = 10;
  // --top counts only as the second and third arguments; a count that is not a number parses as 0,
  // which prints no rule lines.
  if (argc == 4 && std::string_view(argv[2]) == "--top") top = std::strtoul(argv[3], nullptr, 10);

  Print(msg::Sprintf("%s on %d cores\n\n", dir, base::WorkerCount()));
  Print(PadRight("step", 44) + PadLeft("wall", 10) + PadLeft("resident", 14) + "\n");

  // Fetched before the first step, so producing the schemas falls outside every timed line.
  const base::Result<parser::SchemaMap>& schemas = parser::CompiledSchemas();
  if (!schemas.ok()) Fail(schemas.error().Message());

  std::vector<std::string> paths;
  Step("loader::Walk", [&] {
    base::Result<std::vector<std::string>> walked = loader::Walk(dir);
    if (!walked.ok()) Fail(walked.error().Message());
    paths = std::move(*walked);
  });

  // The parse step taken apart, each part over every file, trees dropped after.
  std::vector<std::string> texts;
  Step("  read every file", [&] {
    texts.resize(paths.size());
    for (size_t i = 0; i < paths.size(); ++i) {
      if (!bench::ReadFile(paths[i], texts[i])) Fail(msg::Sprintf("cannot read %q", paths[i]));
    }
  });
  Step("  libyaml events only (the floor's parse)", [&] {
    // One set of counts accumulates over all files and is never printed.
    bench::EventCounts counts;
    for (const std::string& text : texts) {
      if (!bench::ParseEvents(text, counts)) Fail("a file is not valid YAML");
    }
  });
  std::vector<std::unique_ptr<yaml::Document>> trees;
  Step("  yaml::ReadStream node trees", [&] {
    for (const std::string& text : texts) {
      base::Result<std::vector<std::unique_ptr<yaml::Document>>> read = yaml::ReadAll(text);
      if (!read.ok()) Fail(read.error().Message());
      // Trees of every file are kept together, so the decode and validation steps run over all
      // documents.
      for (auto& tree : *read) trees.push_back(std::move(tree));
    }
  });
  Step("  yaml::CheckDecodable, every document", [&] {
    for (const auto& tree : trees) {
      base::Status decodable = yaml::CheckDecodable(tree->tree(), tree->Root());
      if (!decodable.ok()) Fail(decodable.error().Message());
    }
  });
  Step("  jsonschema validation over the trees", [&] {
    // Every tree is given the first file's path; the validation result is discarded, so this step
    // only measures time.
    const diag::SharedText path(paths.front());
    for (const auto& tree : trees) {
      // The schema the document names, as the parser picks it.
      ast::Node root = ast::NewNode(tree->tree(), tree->Root(), path);
      auto schema = schemas->find(root.Field("apiVersion").Text().value_or(""));
      // A document whose apiVersion is missing or names no compiled schema is skipped.
      if (schema == schemas->end()) continue;
      yaml::NodeValues values(tree->tree());
      (void)schema->second.Validate(values.Of(root.Raw()));
    }
  });
  Step("  free trees and texts", [&] {
    // Swapping with an empty vector releases the storage, which clear() would keep, so the
    // resident figure after this step can drop.
    std::vector<std::unique_ptr<yaml::Document>>().swap(trees);
    std::vector<std::string>().swap(texts);
  });

  std::vector<parser::ParsedFile> files;
  reporter::Collector collector;
  // Reads and parses each file again from its path, independent of the texts and trees above;
  // diagnostics are kept for the error check below.
  Step("parser::Parse, every file (as lint does)", [&] {
    files.reserve(paths.size());
    for (const std::string& path : paths) {
      base::Result<parser::ParseResult> parsed = parser::Parse(path);
      if (!parsed.ok()) Fail(parsed.error().Message());
      for (diag::Diagnostic& diagnostic : parsed->Diagnostics) collector.Report(std::move(diagnostic));
      files.push_back(std::move(parsed->File));
    }
  });

  std::optional<resolver::Resolution> resolution;
  // The resolution is built inside the timed lambda, hence the optional; reporting its diagnostics
  // afterwards is not timed.
  Step("resolver::Resolve", [&] { resolution.emplace(resolver::Resolve(files)); });
  for (diag::Diagnostic& diagnostic : resolution->Diagnostics) collector.Report(std::move(diagnostic));
  // Any error from parsing or resolving stops the run here, before the rule steps.
  if (collector.HasErrors()) Fail("the model has errors; the rules would not run");

  const auto& catalog = rules::Catalog();
  runner::Context context;
  Step("runner::RunRules, all rules at once",
       [&] { runner::RunRules(context, catalog, resolution->Model, collector); });

  // Reuses the same runner context; findings go to a throwaway collector, so the first run's
  // findings are not doubled.
  Step("runner::RunRules again (warm caches)", [&] {
    reporter::Collector again;
    runner::RunRules(context, catalog, resolution->Model, again);
  });

  std::vector<diag::Diagnostic> sorted;
  Step("sort, link and format as JSON", [&] {
    // TakeAll empties the collector; the JSON goes to a string that is dropped, so only sorting,
    // linking and formatting are measured.
    sorted = runner::LinkToDocumentation(collector.TakeAll());
    base::StringWriter json;
    (void)reporter::JSONFormatter().Format(json, sorted);
  });

  // Each rule alone, slowest first: what bounds the parallel rule step.
  std::vector<std::pair<double, std::string>> timings;
  // Each rule runs alone with the same context, after the two full runs, and its findings are
  // discarded.
  for (const auto& rule : catalog) {
    reporter::Collector ignored;
    auto start = std::chrono::steady_clock::now();
    runner::RunRule(context, *rule, resolution->Model, ignored);
    timings.emplace_back(Seconds(start), rule->Meta().ID);
  }
  // Pairs compare by seconds first, so std::greater puts the slowest rule first; equal times order
  // by ID, descending.
  std::sort(timings.begin(), timings.end(), std::greater<>());
  double total = 0;
  // The sum of the solo times, to set against the all-rules step.
  for (const auto& [seconds, unused] : timings) total += seconds;
  Print(msg::Sprintf("\nrules one at a time: %s s in all; the slowest:\n", Fixed(total, 3)));
  for (size_t i = 0; i < timings.size() && i < top; ++i) {
    Print("  " + PadRight(timings[i].second, 66) + PadLeft(Fixed(timings[i].first, 3), 8) + " s\n");
  }
  Print("\n");
  Step("free the model and the parsed files", [&] {
    // Dropping the resolution and the parsed files last lets the final resident figure reflect
    // their release.
    resolution.reset();
    std::vector<parser::ParsedFile>().swap(files);
  });
  return 0;
}
