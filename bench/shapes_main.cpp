// bench-shapes: for each shape of bench/shapes.h, generates its model at two
// sizes, n and 2n, and measures the wall time, CPU time and peak memory of the
// model commands on each: `lint --format json`, `view`, `view --with-details`,
// `glossary` and `documentation` into a new folder. It prints a table per shape
// with the growth from n to 2n in wall and CPU time, flags growth above 2.3x
// (linear work grows about 2x; CPU time only where wall time stays below, as
// for square work spread over the cores), and for n-events gives view's and
// documentation's wall time over lint's.
//
//   bench-shapes [--scale 1] [--shapes n-events,unknown-keys,...] [--repeat 3]
//                [--slow 10] [--dorv PATH] [--work DIR] [--keep]

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "base/workers.h"
#include "bench/measure.h"
#include "bench/model_generator.h"
#include "bench/shapes.h"
#include "msg/format.h"

namespace {

using bench::Fixed;
using bench::Measurement;
using bench::Mebibytes;
using bench::Print;
using bench::Run;

// Growth from n to 2n above this is flagged: linear work doubles.
constexpr double kGrowthLimit = 2.3;

struct Options : bench::CommonOptions {
  double Scale = 1;
  std::vector<std::string> Shapes;  // empty: all
  double SlowSeconds = 10;

  Options() : CommonOptions(3, DORV_BENCH_DORV) {}
};

// One measured dorv command: `dorv <verb> -d <model> <flags>`.
struct Command {
  std::string_view Label;
  std::vector<std::string> Args;  // the verb, then the flags after -d <model>
  bool WritesFolder = false;      // documentation: -o <a new folder>
  bool IsLint = false;            // exits with 1 when it reports an error
};

const std::vector<Command>& Commands() {
  static const std::vector<Command> kCommands = {
      {"lint --format json", {"lint", "--format", "json"}, false, true},
      {"view", {"view"}},
      {"view --with-details", {"view", "--with-details"}},
      {"glossary", {"glossary"}},
      {"documentation", {"documentation"}, true},
  };
  return kCommands;
}

constexpr size_t kLint = 0;
constexpr size_t kView = 1;
constexpr size_t kViewDetails = 2;
constexpr size_t kDocumentation = 4;

// One size of one shape.
struct Sample {
  size_t N = 0;
  bench::ModelSummary Model;
  double GenerateSeconds = 0;
  size_t Errors = 0;
  size_t Warnings = 0;
  size_t OutputBytes = 0;             // of lint's JSON
  std::vector<Measurement> Commands;  // in the order of Commands()
  std::vector<int> Runs;              // runs per command: fewer than --repeat when slow
};

std::vector<std::string> Argv(const Options& options, const Command& command, const std::string& model,
                              const std::string& folder) {
  std::vector<std::string> argv = {options.Dorv, command.Args.front(), "-d", model};
  argv.insert(argv.end(), command.Args.begin() + 1, command.Args.end());
  if (command.WritesFolder) {
    argv.push_back("-o");
    argv.push_back(folder);
  }
  return argv;
}

// lint may exit with 1 when it reports errors; anything else must exit with 0.
base::Status CheckStatus(const Command& command, const Run& run, const std::string& model) {
  if (run.ExitStatus == 0 || (command.IsLint && run.ExitStatus == 1)) return base::Status::Ok();
  return msg::Errorf("`dorv %s` on %q exited with %d", command.Label, model, run.ExitStatus);
}

// Whether a finding is an unresolved reference whose first note suggests a
// name, rather than one without a suggestion or a name under another parent.
bool SuggestsAName(const nlohmann::json& finding) {
  if (!finding.value("message", "").starts_with("unresolved ")) return false;
  auto related = finding.find("related");
  return related != finding.end() && related->is_array() && !related->empty() &&
         related->front().value("message", "").starts_with("did you mean ");
}

// Runs lint once with its JSON kept and counts the findings; with an expected
// rule, checks that it fired as often as the shape says, each time with a note
// when the shape expects one.
base::Status CheckModel(const Options& options, const bench::Shape& shape, const std::string& model,
                        const std::string& output, Sample& sample) {
  const Command& lint = Commands()[kLint];
  base::Result<Run> run = bench::RunChild(Argv(options, lint, model, {}), output);
  if (!run) return run.error();
  if (base::Status status = CheckStatus(lint, *run, model); !status) return status;
  std::ifstream in(output, std::ios::binary);
  nlohmann::json findings = nlohmann::json::parse(in, nullptr, false);
  if (findings.is_discarded() || !findings.is_array()) {
    return msg::Errorf("lint of %q did not print a JSON list (status %d); see %q", model, run->ExitStatus, output);
  }
  std::error_code ignored;
  sample.OutputBytes = static_cast<size_t>(std::filesystem::file_size(output, ignored));
  size_t expected = 0;
  size_t withoutNote = 0;
  for (const nlohmann::json& finding : findings) {
    std::string severity = finding.value("severity", "");
    if (severity == "error") sample.Errors += 1;
    if (severity == "warning") sample.Warnings += 1;
    if (shape.ExpectedRule.empty() || finding.value("ruleId", "") != shape.ExpectedRule) continue;
    expected += 1;
    if (shape.ExpectNotes && !SuggestsAName(finding)) withoutNote += 1;
  }
  if ((run->ExitStatus == 1) != (sample.Errors > 0)) {
    return msg::Errorf("lint of %q exited with %d after %d errors", model, run->ExitStatus, sample.Errors);
  }
  if ((sample.Errors > 0) != shape.WithErrors) {
    return msg::Errorf("lint of %q reported %d errors; see %q", model, sample.Errors, output);
  }
  if (shape.ExpectedRule.empty()) return base::Status::Ok();
  if (size_t count = shape.ExpectedCount(sample.N); expected != count) {
    return msg::Errorf("lint of %q reported %q %d times, not %d; see %q", model, shape.ExpectedRule, expected, count,
                       output);
  }
  if (withoutNote > 0) {
    return msg::Errorf("lint of %q reported %q %d times without a suggestion; see %q", model, shape.ExpectedRule,
                       withoutNote, output);
  }
  return base::Status::Ok();
}

base::Result<Sample> MeasureShape(const Options& options, const std::string& work, const bench::Shape& shape,
                                  size_t n) {
  Sample sample;
  sample.N = n;
  std::string model = work + "/" + std::string(shape.Name) + "-" + std::to_string(n);
  auto start = std::chrono::steady_clock::now();
  if (base::Status status = bench::WriteFiles(model, shape.Build(n), sample.Model); !status) return status.error();
  sample.GenerateSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  Print(msg::Sprintf("generated %s, n = %d: %d documents in %d files (%d bytes) in %s s\n", shape.Name, n,
                     sample.Model.documents, sample.Model.files, sample.Model.bytes, Fixed(sample.GenerateSeconds, 2)));
  // The check also warms the page cache, so every timed run reads from memory.
  if (base::Status status = CheckModel(options, shape, model, model + ".lint.json", sample); !status) {
    return status.error();
  }

  const std::vector<Command>& commands = Commands();
  sample.Commands.resize(commands.size());
  sample.Runs.assign(commands.size(), 0);
  std::string folder = work + "/documentation";
  for (int i = 0; i < options.Repeat; ++i) {
    for (size_t c = 0; c < commands.size(); ++c) {
      // A command slower than --slow is not run again at this size.
      if (i > 0 && sample.Commands[c].Best.WallSeconds > options.SlowSeconds) continue;
      base::Result<Run> run = bench::RunChild(Argv(options, commands[c], model, folder), "/dev/null");
      if (commands[c].WritesFolder) bench::RemoveAll(folder);
      if (!run) return run.error();
      if (base::Status status = CheckStatus(commands[c], *run, model); !status) return status.error();
      sample.Commands[c].Add(*run);
      sample.Runs[c] += 1;
    }
  }
  if (!options.Keep) {
    bench::RemoveAll(model);
    bench::RemoveAll(model + ".lint.json");
  }
  return sample;
}

double Growth(const Measurement& small, const Measurement& large) {
  return small.Best.WallSeconds > 0 ? large.Best.WallSeconds / small.Best.WallSeconds : 0;
}

// The same for CPU time, which shows square work that runs spread over the cores
// and so grows less in wall time.
double CpuGrowth(const Measurement& small, const Measurement& large) {
  return small.Best.CpuSeconds > 0 ? large.Best.CpuSeconds / small.Best.CpuSeconds : 0;
}

// 1, 0.5, 0.001: the number without trailing zeros.
std::string Shortest(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

std::string PadRight(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// Prints the shape's table; adds "<shape> <command> x<growth>" to `flagged` for
// each growth above the limit.
void PrintShape(const Options& options, const bench::Shape& shape, const Sample& small, const Sample& large,
                std::vector<std::string>& flagged) {
  Print(msg::Sprintf("\n%s: %s\n", shape.Name, shape.Description));
  const std::vector<size_t> sizeWidths = {8, 9, 6, 10, 6, 8, 10};
  Print(bench::TableHeader({"n", "documents", "files", "bytes", "errors", "warnings", "json bytes"}, sizeWidths));
  for (const Sample* sample : {&small, &large}) {
    Print(bench::TableLine(
        {std::to_string(sample->N), std::to_string(sample->Model.documents), std::to_string(sample->Model.files),
         std::to_string(sample->Model.bytes), std::to_string(sample->Errors), std::to_string(sample->Warnings),
         std::to_string(sample->OutputBytes)},
        sizeWidths));
  }
  Print("\n");
  constexpr size_t kLabelWidth = 19;
  const std::vector<size_t> widths = {kLabelWidth, 8, 7, 6, 9, 7, 6, 6, 10, 14};
  Print(bench::TableHeader({PadRight("command", kLabelWidth), "wall n s", "cpu s", "MiB", "wall 2n s", "cpu s", "MiB",
                            "growth", "cpu growth", "note"},
                           widths));
  const std::vector<Command>& commands = Commands();
  std::string notes;
  for (size_t c = 0; c < commands.size(); ++c) {
    const Measurement& a = small.Commands[c];
    const Measurement& b = large.Commands[c];
    double growth = Growth(a, b);
    double cpuGrowth = CpuGrowth(a, b);
    std::string note;
    if (growth > kGrowthLimit) {
      note = "above " + Fixed(kGrowthLimit, 1) + "x";
      flagged.push_back(msg::Sprintf("%s %s x%s", shape.Name, commands[c].Label, Fixed(growth, 2)));
    } else if (cpuGrowth > kGrowthLimit) {
      note = "cpu above " + Fixed(kGrowthLimit, 1) + "x";
      flagged.push_back(msg::Sprintf("%s %s cpu x%s", shape.Name, commands[c].Label, Fixed(cpuGrowth, 2)));
    }
    Print(bench::TableLine(
        {PadRight(std::string(commands[c].Label), kLabelWidth), Fixed(a.Best.WallSeconds, 3),
         Fixed(a.Best.CpuSeconds, 2), Mebibytes(static_cast<double>(a.PeakKiB)), Fixed(b.Best.WallSeconds, 3),
         Fixed(b.Best.CpuSeconds, 2), Mebibytes(static_cast<double>(b.PeakKiB)), Fixed(growth, 2) + "x",
         Fixed(cpuGrowth, 2) + "x", note},
        widths));
    for (const Sample* sample : {&small, &large}) {
      if (sample->Runs[c] < options.Repeat) {
        notes += msg::Sprintf("%s at n = %d ran %d of %d times (slower than %s s)\n", commands[c].Label, sample->N,
                              sample->Runs[c], options.Repeat, Fixed(options.SlowSeconds, 0));
      }
    }
  }
  Print(notes);
  if (shape.Name == "n-events") {
    for (size_t c : {kView, kViewDetails, kDocumentation}) {
      Print(msg::Sprintf(
          "%s wall over lint's: %s at n = %d, %s at n = %d\n", commands[c].Label,
          bench::Ratio(small.Commands[c].Best.WallSeconds, small.Commands[kLint].Best.WallSeconds), small.N,
          bench::Ratio(large.Commands[c].Best.WallSeconds, large.Commands[kLint].Best.WallSeconds), large.N));
    }
  }
}

// "a,b,c" as a list; empty items are errors.
base::Result<std::vector<std::string>> SplitList(std::string_view flag, std::string_view list) {
  std::vector<std::string> items;
  for (size_t start = 0;;) {
    size_t end = list.find(',', start);
    std::string_view item = list.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (item.empty()) return msg::Errorf("%s: %q is not a list of names", flag, list);
    items.emplace_back(item);
    if (end == std::string_view::npos) return items;
    start = end + 1;
  }
}

const bench::Shape* FindShape(std::string_view name) {
  for (const bench::Shape& shape : bench::Shapes()) {
    if (shape.Name == name) return &shape;
  }
  return nullptr;
}

base::Result<Options> ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    base::Result<bool> common = bench::ParseCommonOption(argc, argv, i, options);
    if (!common) return common.error();
    if (*common) continue;
    std::string_view arg = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    auto positive = [](const char* text, double& number) {
      char* end = nullptr;
      number = std::strtod(text, &end);
      return end != text && *end == '\0' && std::isfinite(number) && number > 0;
    };
    const char* next = nullptr;
    if (arg == "--scale" && (next = value())) {
      if (!positive(next, options.Scale)) return msg::Errorf("--scale: %q is not a positive number", next);
    } else if (arg == "--slow" && (next = value())) {
      if (!positive(next, options.SlowSeconds)) return msg::Errorf("--slow: %q is not a positive number", next);
    } else if (arg == "--shapes" && (next = value())) {
      base::Result<std::vector<std::string>> names = SplitList("--shapes", next);
      if (!names) return names.error();
      for (const std::string& name : *names) {
        if (FindShape(name) == nullptr) {
          std::string known;
          for (const bench::Shape& shape : bench::Shapes())
            known += (known.empty() ? "" : ", ") + std::string(shape.Name);
          return msg::Errorf("--shapes: no shape %q (the shapes: %s)", name, known);
        }
      }
      options.Shapes = *names;
    } else {
      return msg::Errorf("unknown or incomplete argument %q", arg);
    }
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  base::Result<Options> options = ParseOptions(argc, argv);
  if (!options) return bench::Fail("bench-shapes", options.error(), 2);
  base::Result<std::string> folder = bench::StartWork(*options, "dorv-shapes-");
  if (!folder) return bench::Fail("bench-shapes", folder.error(), 1);
  const std::string work = *folder;
  auto start = std::chrono::steady_clock::now();
  Print(msg::Sprintf("dorv shapes benchmark: %d cores, best of %d runs per measurement, scale %s, load %s\n",
                     base::WorkerCount(), options->Repeat, Shortest(options->Scale), bench::LoadAverage()));

  std::vector<std::string> flagged;
  int status = 0;
  for (const bench::Shape& shape : bench::Shapes()) {
    if (!options->Shapes.empty() &&
        std::find(options->Shapes.begin(), options->Shapes.end(), shape.Name) == options->Shapes.end()) {
      continue;
    }
    size_t n =
        std::max<size_t>(1, static_cast<size_t>(std::llround(static_cast<double>(shape.BaseSize) * options->Scale)));
    std::vector<Sample> samples;
    for (size_t size : {n, 2 * n}) {
      base::Result<Sample> sample = MeasureShape(*options, work, shape, size);
      if (!sample) {
        status = bench::Fail("bench-shapes", sample.error(), 1);
        break;
      }
      samples.push_back(*sample);
    }
    if (status != 0) break;
    PrintShape(*options, shape, samples[0], samples[1], flagged);
  }
  if (status == 0) {
    Print("\n");
    if (flagged.empty()) {
      Print(msg::Sprintf("no growth above %sx\n", Fixed(kGrowthLimit, 1)));
    } else {
      Print(msg::Sprintf("growth above %sx (wall time at 2n over n; cpu: CPU time, where wall time stayed below):\n",
                         Fixed(kGrowthLimit, 1)));
      for (const std::string& line : flagged) Print("  " + line + "\n");
    }
  }
  Print(msg::Sprintf("took %s s; load at the end: %s\n",
                     Fixed(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0),
                     bench::LoadAverage()));
  bench::EndWork(work, options->Keep || status != 0);
  return status;
}
