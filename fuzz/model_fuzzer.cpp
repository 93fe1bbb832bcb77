// fuzz-model: a libFuzzer target. Each input is a small model, one or more model
// files, and it goes the whole way a model goes: parse, schema validation,
// resolution, the rule catalogue, both output formats, and what view,
// documentation and glossary make of it, narrowed by a model path. Bad input
// must come out as diagnostics or an error; a crash, a hang, a sanitizer report
// or a rule that throws is a fault.
//
// Lines of the input that start with these words steer the run (see
// fuzz/README.md); the others are model text:
//   #@file <name>      ends the file so far; what follows is the next one
//   #@path <path>      the model path of view, documentation and glossary
//   #@language <tag>   the language glossary is asked for
//   #@fail-write <n>   the n-th change documentation makes to the disk fails

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/workers.h"
#include "base/writer.h"
#include "docgen/pages.h"
#include "docgen/write.h"
#include "fs/faulty.h"
#include "glossary/glossary.h"
#include "model/model.h"
#include "modelpath/modelpath.h"
#include "msg/format.h"
#include "reporter/formatter.h"
#include "runner/runner.h"
#include "tree/annotate.h"
#include "tree/builder.h"
#include "tree/render.h"

namespace {

namespace stdfs = std::filesystem;

// More files than this and further "#@file" lines stay in the last file's text.
constexpr size_t kMaxFiles = 8;
// A file name from the input is cut to this many bytes.
constexpr size_t kMaxNameBytes = 64;

// One input taken apart.
struct Input {
  struct File {
    std::string Name;  // from its "#@file" line; "model" for the first
    std::string Text;
  };
  std::vector<File> Files;
  std::string Path;      // the first "#@path", or empty: the whole model
  std::string Language;  // the first "#@language", or empty: each context's own
  int FailWrite = 0;     // the first "#@fail-write", or 0: no write fails
};

// The value of a steering line: the rest of `line` after `word` and one blank.
bool SteeringValue(std::string_view line, std::string_view word, std::string_view& value) {
  if (!line.starts_with(word) || line.size() == word.size() || line[word.size()] != ' ') return false;
  value = line.substr(word.size() + 1);
  return true;
}

// A file name the model folder can hold: no "/" and no NUL (each becomes "_"), at
// most kMaxNameBytes bytes, "model" when empty. Every other byte stays, so paths
// with blanks, tabs and non-ASCII bytes reach the output formats.
std::string FileName(std::string_view wanted) {
  std::string name(wanted.substr(0, kMaxNameBytes));
  for (char& c : name) {
    if (c == '/' || c == '\0') c = '_';
  }
  return name.empty() ? "model" : name;
}

int Number(std::string_view text) {
  int number = 0;
  for (char c : text) {
    if (c < '0' || c > '9' || number > 100000) break;
    number = number * 10 + (c - '0');
  }
  return number;
}

// Splits the input into its files at "#@file" lines (the line itself belongs to
// no file) and reads the other steering lines, which stay in the text as the
// YAML comments they are.
Input Split(std::string_view data) {
  Input input;
  input.Files.push_back({"model", {}});
  bool havePath = false, haveLanguage = false, haveFailWrite = false;
  while (!data.empty()) {
    size_t end = data.find('\n');
    size_t next = end == std::string_view::npos ? data.size() : end + 1;
    std::string_view line = data.substr(0, end == std::string_view::npos ? data.size() : end);
    data.remove_prefix(next);
    std::string_view value;
    if (line.starts_with("#@")) {
      if (input.Files.size() < kMaxFiles && SteeringValue(line, "#@file", value)) {
        input.Files.push_back({FileName(value), {}});
        continue;
      }
      if (!havePath && SteeringValue(line, "#@path", value)) {
        input.Path = value;
        havePath = true;
      } else if (!haveLanguage && SteeringValue(line, "#@language", value)) {
        input.Language = value;
        haveLanguage = true;
      } else if (!haveFailWrite && SteeringValue(line, "#@fail-write", value)) {
        input.FailWrite = Number(value);
        haveFailWrite = true;
      }
    }
    input.Files.back().Text.append(line.data(), next);
  }
  return input;
}

// A folder of this process's own, removed at exit, holding the model (the
// pipeline reads models from disk only) and the documentation pages. Never
// destroyed itself, so the exit handler can still read its name. Set TMPDIR to
// a memory file system (run.sh picks /dev/shm) to keep the disk out of it.
const std::string& ScratchFolder() {
  static const std::string* folder = [] {
    std::string pattern = (stdfs::temp_directory_path() / "dorv-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::perror("fuzz-model: mkdtemp");
      std::abort();
    }
    return new std::string(pattern);
  }();
  static const bool removed_at_exit = std::atexit([] { stdfs::remove_all(*folder); }) == 0;
  (void)removed_at_exit;
  return *folder;
}

// Replaces the model of the last input with this one's: file k is
// "<folder>/<k>/<name>.dorv.yaml", so the files are read in input order.
void WriteModel(const std::string& folder, const std::vector<Input::File>& files) {
  std::error_code error;
  stdfs::remove_all(folder, error);
  for (size_t k = 0; k < files.size(); ++k) {
    stdfs::path place = stdfs::path(folder) / std::to_string(k);
    stdfs::create_directories(place, error);
    std::ofstream out(place / (files[k].Name + ".dorv.yaml"), std::ios::binary | std::ios::trunc);
    out.write(files[k].Text.data(), static_cast<std::streamsize>(files[k].Text.size()));
    if (!out) {
      std::perror("fuzz-model: writing a model file");
      std::abort();
    }
  }
}

// The runner turns an exception in a rule into a finding, so that one rule cannot
// take the others down; here it is a fault like any crash.
void AbortOnRulePanic(const std::vector<diag::Diagnostic>& diagnostics) {
  for (const diag::Diagnostic& d : diagnostics) {
    if (d.RuleID != "dorv/system/rule-panic") continue;
    std::fprintf(stderr, "fuzz-model: a rule threw: %s\n", d.Message.c_str());
    std::abort();
  }
}

// What `view` prints: the marked tree, narrowed by the path.
void View(const runner::Outcome& outcome, const std::vector<std::string>& segments) {
  tree::NodePtr root = tree::Build(*outcome.Model(), true);
  tree::Annotate(root, outcome.Diagnostics);
  base::Result<tree::NodePtr> selected = tree::Narrow(root, segments);
  if (selected.ok()) (void)tree::Render(selected->get(), true, true);
}

// What `documentation --force` writes, into the same folder every time, so the
// disk holds one input's pages at most; with "#@fail-write" one change fails.
void Documentation(const runner::Outcome& outcome, const std::vector<std::string>& segments, int failWrite,
                   const std::string& output) {
  base::Result<std::vector<docgen::Page>> pages = docgen::Build(*outcome.Model(), segments);
  if (!pages.ok()) return;
  fs::FaultyFileSystem disk;
  if (failWrite > 0) disk.FailChange(failWrite, ENOSPC);
  (void)docgen::Write(*pages, output, true, disk);
}

// What `glossary` prints; a language that is no language tag is refused first.
void Glossary(const runner::Outcome& outcome, const std::vector<std::string>& segments, const std::string& language) {
  if (!language.empty() && !model::IsLanguageTag(language)) return;
  base::Result<glossary::Glossary> terms = glossary::Build(*outcome.Model(), segments, language);
  if (terms.ok()) (void)msg::EscapeControls(glossary::Render(*terms));
}

}  // namespace

// One input is a small model: starting the pool's threads would cost far more
// than the work, so every stage runs on the calling thread.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  base::LimitWorkers(1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string model = ScratchFolder() + "/model";
  Input input = Split(std::string_view(reinterpret_cast<const char*>(data), size));
  WriteModel(model, input.Files);

  base::Result<runner::Outcome> outcome = runner::RunWithModel(runner::Context{}, model);
  if (!outcome.ok()) return 0;
  AbortOnRulePanic(outcome->Diagnostics);

  base::StringWriter human, json;
  (void)reporter::HumanFormatter(true).Format(human, outcome->Diagnostics);
  (void)reporter::JSONFormatter().Format(json, outcome->Diagnostics);
  if (!outcome->Model()) return 0;

  // A path the commands refuse stops them before the model is read.
  base::Result<std::vector<std::string>> segments = modelpath::ParsePath(input.Path);
  if (!segments.ok()) return 0;
  View(*outcome, *segments);
  Documentation(*outcome, *segments, input.FailWrite, ScratchFolder() + "/pages");
  Glossary(*outcome, *segments, input.Language);
  return 0;
}
