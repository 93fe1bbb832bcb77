// fuzz-model: a libFuzzer target. Each input is the text of one model file, and
// it goes the whole way a model goes: parse, schema validation, resolution, the
// rule catalogue, both output formats, the display tree and the documentation
// pages, all in memory. Bad input must come out as diagnostics or an error; a
// crash, a hang, a sanitizer report or a rule that throws is a fault.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/workers.h"
#include "base/writer.h"
#include "docgen/pages.h"
#include "reporter/formatter.h"
#include "runner/runner.h"
#include "tree/annotate.h"
#include "tree/builder.h"
#include "tree/render.h"

namespace {

namespace fs = std::filesystem;

// A folder of this process's own that holds the one model file (the pipeline
// reads models from disk only), removed at exit. Never destroyed itself, so the
// exit handler can still read its name.
const std::string& ModelFolder() {
  static const std::string* folder = [] {
    std::string pattern = (fs::temp_directory_path() / "dorv-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::perror("fuzz-model: mkdtemp");
      std::abort();
    }
    return new std::string(pattern);
  }();
  static const bool removed_at_exit = std::atexit([] { fs::remove_all(*folder); }) == 0;
  (void)removed_at_exit;
  return *folder;
}

void WriteModel(const std::string& folder, const uint8_t* data, size_t size) {
  std::ofstream out(folder + "/model.dorv.yaml", std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) {
    std::perror("fuzz-model: writing the model file");
    std::abort();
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

}  // namespace

// One input is one small file: starting the pool's threads would cost far more
// than the work, so every stage runs on the calling thread.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  base::LimitWorkers(1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& folder = ModelFolder();
  WriteModel(folder, data, size);

  base::Result<runner::Outcome> outcome = runner::RunWithModel(runner::Context{}, folder);
  if (!outcome.ok()) return 0;
  AbortOnRulePanic(outcome->Diagnostics);

  base::StringWriter human, json;
  (void)reporter::HumanFormatter(true).Format(human, outcome->Diagnostics);
  (void)reporter::JSONFormatter().Format(json, outcome->Diagnostics);
  if (!outcome->Model()) return 0;

  tree::NodePtr root = tree::Build(*outcome->Model(), true);
  tree::Annotate(root, outcome->Diagnostics);
  (void)tree::Render(root.get(), true, true);
  (void)docgen::Build(*outcome->Model(), {});
  return 0;
}
