#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "base/slots.h"
#include "base/workers.h"
#include "loader/loader.h"
#include "parser/parser.h"
#include "reporter/collector.h"
#include "resolver/resolver.h"
#include "rules/catalog.h"
#include "runner/engine.h"
#include "runner/runner.h"

namespace runner {

namespace {

// One file's parse: its result, or what it threw.
struct ParseSlot {
  std::optional<base::Result<parser::ParseResult>> Result;
  std::exception_ptr Failure;
};

// One slot per path, each made by the worker that takes its path (base::Slots
// says why).
using ParseSlots = base::Slots<ParseSlot>;

// Parses the files on the worker pool, as the walk, the resolver and the rules
// spread their work over it too. Files are independent and Parse shares
// only the schemas compiled once and read-only after that. Each result lands in
// its path's slot, so the caller takes them in path order and the output is the
// one of parsing one file after the other. Paths are handed out in order, so once
// a file fails every file before it has been taken; no file after the first
// failure is started, and the caller stops at the first failing slot.
void ParseAll(const std::vector<std::string>& paths, const ParseFunction& parse, ParseSlots& slots) {
  std::atomic<size_t> next{0};
  std::atomic<size_t> firstFailure{paths.size()};
  auto work = [&] {
    for (size_t i = next.fetch_add(1); i < paths.size() && i < firstFailure.load(); i = next.fetch_add(1)) {
      ParseSlot& slot = slots.Make(i);
      try {
        slot.Result = parse(paths[i]);
        if (slot.Result->ok()) continue;
      } catch (...) {
        slot.Failure = std::current_exception();
      }
      base::LowerTo(firstFailure, i);
    }
  };
  base::RunOnWorkers(paths.size(), work);
}

// The model files of the folder, parsed, in path order; their diagnostics go to
// `collector`. The paths and the parse results are dropped before returning, so
// that they take no room while the model is resolved and checked.
base::Result<std::vector<parser::ParsedFile>> ParseFiles(const std::string& dir, const ParseFunction& parse,
                                                         reporter::Collector& collector) {
  base::Result<std::vector<std::string>> paths = loader::Walk(dir);
  if (!paths.ok()) return paths.error();

  ParseSlots parsed(paths->size());
  ParseAll(*paths, parse, parsed);
  std::vector<parser::ParsedFile> files;
  files.reserve(paths->size());
  for (size_t i = 0; i < paths->size(); ++i) {
    ParseSlot* slot = parsed.IfMade(i);
    if (!slot) break;  // after the first failing file: never parsed
    if (slot->Failure) std::rethrow_exception(slot->Failure);
    if (!slot->Result->ok()) return slot->Result->error();
    collector.ReportAll(std::move((*slot->Result)->Diagnostics));
    files.push_back(std::move((*slot->Result)->File));
  }
  return files;
}

}  // namespace

Outcome::Outcome(std::vector<parser::ParsedFile> files, diag::Reporter& findings) : files_(std::move(files)) {
  resolver::Resolution resolution = resolver::Resolve(files_);
  findings.ReportAll(std::move(resolution.Diagnostics));
  model_ = std::move(resolution.Model);
}

base::Result<Outcome> RunWithModel(const Context& context, const std::string& dir, const ParseFunction& parse) {
  reporter::Collector collector;

  if (std::optional<diag::Diagnostic> drift = VerifyLocalSchemas(dir)) {
    collector.Report(std::move(*drift));
    Outcome outcome;
    outcome.Diagnostics = LinkToDocumentation(collector.TakeAll());
    return outcome;
  }

  base::Result<std::vector<parser::ParsedFile>> files = ParseFiles(dir, parse, collector);
  if (!files.ok()) return files.error();

  Outcome outcome(std::move(*files), collector);
  if (!collector.HasErrors()) RunRules(context, rules::Catalog(), *outcome.Model(), collector);

  outcome.Diagnostics = LinkToDocumentation(collector.TakeAll());
  return outcome;
}

namespace {

// The files and model of the last Run, kept until the next Run begins: freeing
// a large model and its files, element by element, takes about as long as
// checking it, and at the end of the process the system takes that memory
// back at once. Reachable from here, so no leak check counts it.
std::mutex keptGuard;
Outcome* kept = nullptr;

// The outcome kept, if any, handed over to be freed.
std::unique_ptr<Outcome> TakeKept() {
  std::lock_guard lock(keptGuard);
  return std::unique_ptr<Outcome>(std::exchange(kept, nullptr));
}

void Keep(Outcome outcome) {
  auto next = std::make_unique<Outcome>(std::move(outcome));
  std::unique_ptr<Outcome> previous;  // another thread's run, ended meanwhile; freed outside the lock
  std::lock_guard lock(keptGuard);
  previous.reset(std::exchange(kept, next.release()));
}

}  // namespace

base::Result<std::vector<diag::Diagnostic>> Run(const Context& context, const std::string& dir) {
  TakeKept().reset();  // before this run's files take their room
  base::Result<Outcome> outcome = RunWithModel(context, dir);
  if (!outcome.ok()) return outcome.error();
  std::vector<diag::Diagnostic> diagnostics = std::move(outcome->Diagnostics);
  Keep(std::move(*outcome));
  return diagnostics;
}

}  // namespace runner
