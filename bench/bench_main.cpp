// bench-lint: for each model size, generates a model once, then measures the wall
// time, CPU time and peak memory of `dorv lint -d <model> --format json` next to
// two floors on the same files: the bare libyaml parse (bench-yaml-floor) on one
// thread and spread over every core. It prints a table with the ratios (lint wall
// time to the all-core floor's, lint CPU time to the one-thread floor's, lint peak
// memory per input byte), the growth from one size to the next, and the machine's
// load before and after. With --commands it also measures `dorv view`, `dorv
// documentation` and the copy of that documentation with `cp -r`, the floor of
// writing the pages, and prints a second table with their ratios. With
// --baseline it also runs another build's lint right beside each lint run, the
// two in turns, and prints both with the medians of their ratios.
//
//   bench-lint [--sizes 1000,10000,100000] [--repeat 3] [--dorv PATH]
//              [--floor PATH] [--work DIR] [--keep] [--commands] [--baseline PATH]

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "base/error.h"
#include "base/workers.h"
#include "bench/measure.h"
#include "bench/model_generator.h"
#include "msg/format.h"

namespace {

using bench::Fixed;
using bench::Measurement;
using bench::Mebibytes;
using bench::Print;
using bench::Ratio;
using bench::Run;
using bench::RunChild;

struct Options : bench::CommonOptions {
  std::vector<size_t> Sizes = {1000, 10000, 100000};
  std::string Floor = DORV_BENCH_FLOOR;
  bool Commands = false;
  std::string Baseline;  // --baseline PATH: another dorv, measured beside lint

  Options() : CommonOptions(3, DORV_BENCH_DORV) {}
};

struct Row {
  bench::ModelSummary Model;
  double GenerateSeconds = 0;
  size_t Warnings = 0;
  Measurement Floor;     // one thread
  Measurement FloorAll;  // every core
  Measurement Lint;
  // With --commands only.
  Measurement View;
  Measurement Documentation;
  Measurement Copy;  // cp -r of the documentation's pages
  size_t Pages = 0;
  // With --baseline only: the baseline's runs and lint's, round by round.
  Measurement Baseline;
  std::vector<Run> BaselineRuns, LintRuns;
};

// Runs lint once with its output kept, and checks that the model is clean: no
// error, so the rules ran. Returns the number of warnings.
base::Result<size_t> CheckModel(const Options& options, const std::string& model, const std::string& output) {
  base::Result<Run> run = RunChild({options.Dorv, "lint", "-d", model, "--format", "json"}, output);
  if (!run) return run.error();
  std::ifstream in(output);
  nlohmann::json findings = nlohmann::json::parse(in, nullptr, false);
  if (findings.is_discarded() || !findings.is_array()) {
    return msg::Errorf("lint of %q did not print a JSON list (status %d); see %q", model, run->ExitStatus, output);
  }
  size_t warnings = 0;
  std::string errors;
  size_t errorCount = 0;
  for (const nlohmann::json& finding : findings) {
    std::string severity = finding.value("severity", "");
    if (severity == "warning") warnings += 1;
    if (severity != "error") continue;
    if (++errorCount <= 3) {
      errors += msg::Sprintf("\n  %s %s: %s", finding.value("ruleId", ""), finding["location"].value("file", ""),
                             finding.value("message", ""));
    }
  }
  if (errorCount > 0) return msg::Errorf("the generated model %q has %d errors:%s", model, errorCount, errors);
  return warnings;
}

// Runs `argv` and fails unless it exits with 0.
base::Result<Run> RunClean(const std::vector<std::string>& argv) {
  base::Result<Run> run = RunChild(argv, "/dev/null");
  if (run && run->ExitStatus != 0) return msg::Errorf("%q %q exited with %d", argv[0], argv[1], run->ExitStatus);
  return run;
}

// The regular files below `folder`.
size_t CountFiles(const std::string& folder) {
  size_t count = 0;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (it->is_regular_file(error)) count += 1;
  }
  return count;
}

// One round of --commands: view, documentation into a new folder and the copy of
// the reference pages into another, both folders removed after.
base::Status MeasureCommands(const Options& options, const std::string& work, const std::string& model,
                             const std::string& pages, Row& row) {
  base::Result<Run> view = RunClean({options.Dorv, "view", "-d", model});
  if (!view) return view.error();
  row.View.Add(*view);
  std::string output = work + "/documentation";
  base::Result<Run> documentation = RunClean({options.Dorv, "documentation", "-d", model, "-o", output});
  bench::RemoveAll(output);
  if (!documentation) return documentation.error();
  row.Documentation.Add(*documentation);
  std::string copy = work + "/copy";
  base::Result<Run> cp = RunClean({"cp", "-r", pages, copy});
  bench::RemoveAll(copy);
  if (!cp) return cp.error();
  row.Copy.Add(*cp);
  return base::Status::Ok();
}

// One round of lint runs: lint alone, or lint and the baseline one after the
// other, each going first in every other round.
base::Status MeasureLint(const Options& options, const std::string& model, int round, Row& row) {
  auto lintOf = [&](const std::string& dorv) {
    return RunChild({dorv, "lint", "-d", model, "--format", "json"}, "/dev/null");
  };
  if (options.Baseline.empty()) {
    base::Result<Run> lint = lintOf(options.Dorv);
    if (!lint) return lint.error();
    row.Lint.Add(*lint);
    return base::Status::Ok();
  }
  bool baselineFirst = round % 2 == 0;
  base::Result<Run> first = lintOf(baselineFirst ? options.Baseline : options.Dorv);
  if (!first) return first.error();
  base::Result<Run> second = lintOf(baselineFirst ? options.Dorv : options.Baseline);
  if (!second) return second.error();
  const Run& baseline = baselineFirst ? *first : *second;
  const Run& lint = baselineFirst ? *second : *first;
  row.Baseline.Add(baseline);
  row.Lint.Add(lint);
  row.BaselineRuns.push_back(baseline);
  row.LintRuns.push_back(lint);
  return base::Status::Ok();
}

base::Result<Row> MeasureSize(const Options& options, const std::string& work, size_t size) {
  Row row;
  std::string model = work + "/model-" + std::to_string(size);
  auto start = std::chrono::steady_clock::now();
  base::Result<bench::ModelSummary> summary = bench::GenerateModel(model, size);
  if (!summary) return summary.error();
  row.Model = *summary;
  row.GenerateSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  // The check runs also warm the page cache, so every timed run reads from memory.
  base::Result<Run> floorCheck = RunChild({options.Floor, model}, "/dev/null");
  if (!floorCheck) return floorCheck.error();
  if (floorCheck->ExitStatus != 0) return msg::Errorf("bench-yaml-floor failed on %q", model);
  base::Result<size_t> warnings = CheckModel(options, model, work + "/lint-" + std::to_string(size) + ".json");
  if (!warnings) return warnings.error();
  row.Warnings = *warnings;
  // The pages that cp copies: one documentation run's output, kept to the end.
  std::string pages = work + "/pages-" + std::to_string(size);
  if (options.Commands) {
    base::Result<Run> documentation = RunClean({options.Dorv, "documentation", "-d", model, "-o", pages});
    if (!documentation) return documentation.error();
    row.Pages = CountFiles(pages);
  }

  for (int i = 0; i < options.Repeat; ++i) {
    base::Result<Run> floor = RunChild({options.Floor, "--threads", "1", model}, "/dev/null");
    if (!floor) return floor.error();
    row.Floor.Add(*floor);
    base::Result<Run> floorAll = RunChild({options.Floor, "--threads", "0", model}, "/dev/null");
    if (!floorAll) return floorAll.error();
    row.FloorAll.Add(*floorAll);
    if (base::Status status = MeasureLint(options, model, i, row); !status) return status.error();
    if (options.Commands) {
      if (base::Status status = MeasureCommands(options, work, model, pages, row); !status) return status.error();
    }
  }
  return row;
}

void PrintTable(const std::vector<Row>& rows) {
  const std::vector<std::string> names = {"documents", "files", "MiB", "floor1 s", "cpu s", "MiB",
                                          "floorN s",  "cpu s", "MiB", "lint s",   "cpu s", "MiB",
                                          "wall/N",    "cpu/1", "B/B", "warnings"};
  const std::vector<size_t> widths = {9, 6, 5, 8, 6, 5, 8, 6, 5, 7, 7, 6, 6, 6, 4, 8};
  Print(bench::TableHeader(names, widths));
  for (const Row& row : rows) {
    double bytes = static_cast<double>(row.Model.bytes);
    Print(bench::TableLine(
        {std::to_string(row.Model.documents), std::to_string(row.Model.files), Fixed(bytes / (1024.0 * 1024.0), 1),
         Fixed(row.Floor.Best.WallSeconds, 3), Fixed(row.Floor.Best.CpuSeconds, 2),
         Mebibytes(static_cast<double>(row.Floor.PeakKiB)), Fixed(row.FloorAll.Best.WallSeconds, 3),
         Fixed(row.FloorAll.Best.CpuSeconds, 2), Mebibytes(static_cast<double>(row.FloorAll.PeakKiB)),
         Fixed(row.Lint.Best.WallSeconds, 3), Fixed(row.Lint.Best.CpuSeconds, 2),
         Mebibytes(static_cast<double>(row.Lint.PeakKiB)),
         Ratio(row.Lint.Best.WallSeconds, row.FloorAll.Best.WallSeconds),
         Ratio(row.Lint.Best.CpuSeconds, row.Floor.Best.CpuSeconds),
         Fixed(static_cast<double>(row.Lint.PeakKiB) * 1024.0 / bytes, 1), std::to_string(row.Warnings)},
        widths));
  }
  Print(
      "floor1: libyaml parse on one thread; floorN: the same over every core; wall/N: lint wall time over floorN's;\n"
      "cpu/1: lint CPU time (user + system) over floor1's; B/B: lint peak memory per input byte\n");
}

double MedianOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  size_t half = values.size() / 2;
  return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

double WallOf(const Run& run) { return run.WallSeconds; }
double CpuOf(const Run& run) { return run.CpuSeconds; }
double PeakOf(const Run& run) { return static_cast<double>(run.PeakKiB); }

// The median of value(run) over the runs.
double Median(const std::vector<Run>& runs, double (*value)(const Run&)) {
  std::vector<double> values;
  for (const Run& run : runs) values.push_back(value(run));
  return MedianOf(std::move(values));
}

// The median of lint's value over the baseline's, round by round.
double MedianRatio(const Row& row, double (*value)(const Run&)) {
  std::vector<double> ratios;
  for (size_t i = 0; i < row.LintRuns.size(); ++i)
    ratios.push_back(value(row.LintRuns[i]) / value(row.BaselineRuns[i]));
  return MedianOf(std::move(ratios));
}

// The table of --baseline: each build's median wall and CPU time and largest
// peak memory, and the medians of lint's ratios to the baseline round by round.
void PrintBaselineTable(const std::vector<Row>& rows) {
  const std::vector<std::string> names = {"documents", "base s", "cpu s", "MiB",    "lint s",   "cpu s",
                                          "MiB",       "wall",   "cpu",   "memory", "base B/B", "B/B"};
  const std::vector<size_t> widths = {9, 7, 7, 6, 7, 7, 6, 6, 6, 6, 8, 4};
  Print(bench::TableHeader(names, widths));
  for (const Row& row : rows) {
    double bytes = static_cast<double>(row.Model.bytes);
    double baseKiB = static_cast<double>(row.Baseline.PeakKiB);
    double lintKiB = static_cast<double>(row.Lint.PeakKiB);
    Print(bench::TableLine(
        {std::to_string(row.Model.documents), Fixed(Median(row.BaselineRuns, WallOf), 3),
         Fixed(Median(row.BaselineRuns, CpuOf), 2), Mebibytes(baseKiB), Fixed(Median(row.LintRuns, WallOf), 3),
         Fixed(Median(row.LintRuns, CpuOf), 2), Mebibytes(lintKiB), Fixed(MedianRatio(row, WallOf), 3),
         Fixed(MedianRatio(row, CpuOf), 3), Fixed(MedianRatio(row, PeakOf), 3), Fixed(baseKiB * 1024.0 / bytes, 2),
         Fixed(lintKiB * 1024.0 / bytes, 2)},
        widths));
  }
  Print(
      "base: the --baseline build, run beside each lint run, the two in turns; s and cpu s: medians over the rounds;\n"
      "MiB: the largest peak; wall, cpu, memory: medians of lint's ratio to the baseline, round by round\n");
}

// The table of --commands: view and documentation beside lint and beside cp.
void PrintCommandsTable(const std::vector<Row>& rows) {
  const std::vector<std::string> names = {"documents", "view s", "cpu s", "MiB",   "view/lint", "doc s",   "cpu s",
                                          "MiB",       "pages",  "cp s",  "cpu s", "doc/cp",    "doc/lint"};
  const std::vector<size_t> widths = {9, 7, 6, 6, 9, 7, 6, 6, 6, 6, 5, 6, 8};
  Print(bench::TableHeader(names, widths));
  for (const Row& row : rows) {
    Print(bench::TableLine(
        {std::to_string(row.Model.documents), Fixed(row.View.Best.WallSeconds, 3), Fixed(row.View.Best.CpuSeconds, 2),
         Mebibytes(static_cast<double>(row.View.PeakKiB)), Ratio(row.View.Best.WallSeconds, row.Lint.Best.WallSeconds),
         Fixed(row.Documentation.Best.WallSeconds, 3), Fixed(row.Documentation.Best.CpuSeconds, 2),
         Mebibytes(static_cast<double>(row.Documentation.PeakKiB)), std::to_string(row.Pages),
         Fixed(row.Copy.Best.WallSeconds, 3), Fixed(row.Copy.Best.CpuSeconds, 2),
         Ratio(row.Documentation.Best.WallSeconds, row.Copy.Best.WallSeconds),
         Ratio(row.Documentation.Best.WallSeconds, row.Lint.Best.WallSeconds)},
        widths));
  }
  Print(
      "view: `dorv view -d M` to /dev/null; doc: `dorv documentation -d M -o <new folder>`; cp: `cp -r` of those\n"
      "pages to a new folder; view/lint, doc/cp, doc/lint: wall time over wall time\n");
}

void PrintGrowth(const std::vector<Row>& rows) {
  for (size_t i = 1; i < rows.size(); ++i) {
    const Row& small = rows[i - 1];
    const Row& large = rows[i];
    double documents = static_cast<double>(large.Model.documents) / static_cast<double>(small.Model.documents);
    Print(msg::Sprintf(
        "%d -> %d documents (x%s): lint time x%s, lint cpu x%s, lint memory x%s, floor1 time x%s, floorN time x%s\n",
        small.Model.documents, large.Model.documents, Fixed(documents, 2),
        Fixed(large.Lint.Best.WallSeconds / small.Lint.Best.WallSeconds, 2),
        Fixed(large.Lint.Best.CpuSeconds / small.Lint.Best.CpuSeconds, 2),
        Fixed(static_cast<double>(large.Lint.PeakKiB) / static_cast<double>(small.Lint.PeakKiB), 2),
        Fixed(large.Floor.Best.WallSeconds / small.Floor.Best.WallSeconds, 2),
        Fixed(large.FloorAll.Best.WallSeconds / small.FloorAll.Best.WallSeconds, 2)));
  }
}

void PrintCommandsGrowth(const std::vector<Row>& rows) {
  for (size_t i = 1; i < rows.size(); ++i) {
    const Row& small = rows[i - 1];
    const Row& large = rows[i];
    Print(msg::Sprintf("%d -> %d documents: view time x%s, documentation time x%s, cp time x%s\n",
                       small.Model.documents, large.Model.documents,
                       Fixed(large.View.Best.WallSeconds / small.View.Best.WallSeconds, 2),
                       Fixed(large.Documentation.Best.WallSeconds / small.Documentation.Best.WallSeconds, 2),
                       Fixed(large.Copy.Best.WallSeconds / small.Copy.Best.WallSeconds, 2)));
  }
}

base::Result<Options> ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    base::Result<bool> common = bench::ParseCommonOption(argc, argv, i, options);
    if (!common) return common.error();
    if (*common) continue;
    std::string_view arg = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* next = nullptr;
    if (arg == "--commands") {
      options.Commands = true;
    } else if (arg == "--sizes" && (next = value())) {
      options.Sizes.clear();
      for (const char* p = next; *p != '\0';) {
        char* end = nullptr;
        unsigned long long size = std::strtoull(p, &end, 10);
        if (end == p || size == 0) return msg::Errorf("--sizes: %q is not a list of document counts", next);
        options.Sizes.push_back(size);
        p = *end == ',' ? end + 1 : end;
        if (*end != ',' && *end != '\0') return msg::Errorf("--sizes: %q is not a list of document counts", next);
      }
    } else if (arg == "--floor" && (next = value())) {
      options.Floor = next;
    } else if (arg == "--baseline" && (next = value())) {
      options.Baseline = next;
    } else {
      return msg::Errorf("unknown or incomplete argument %q", arg);
    }
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  base::Result<Options> options = ParseOptions(argc, argv);
  if (!options) return bench::Fail("bench-lint", options.error(), 2);
  base::Result<std::string> folder = bench::StartWork(*options, "dorv-bench-");
  if (!folder) return bench::Fail("bench-lint", folder.error(), 1);
  const std::string work = *folder;
  Print(msg::Sprintf("dorv lint benchmark: %d cores, best of %d runs per measurement, load %s\n", base::WorkerCount(),
                     options->Repeat, bench::LoadAverage()));

  std::vector<Row> rows;
  int status = 0;
  for (size_t size : options->Sizes) {
    base::Result<Row> row = MeasureSize(*options, work, size);
    if (!row) {
      status = bench::Fail("bench-lint", row.error(), 1);
      break;
    }
    Print(msg::Sprintf("generated %d documents in %d files (%s MiB) in %s s\n", row->Model.documents, row->Model.files,
                       Fixed(static_cast<double>(row->Model.bytes) / (1024.0 * 1024.0), 1),
                       Fixed(row->GenerateSeconds, 2)));
    rows.push_back(*row);
  }
  if (!rows.empty()) {
    Print("\n");
    PrintTable(rows);
    Print("\n");
    PrintGrowth(rows);
    if (!options->Baseline.empty()) {
      Print("\n");
      PrintBaselineTable(rows);
    }
    if (options->Commands) {
      Print("\n");
      PrintCommandsTable(rows);
      Print("\n");
      PrintCommandsGrowth(rows);
    }
    Print(msg::Sprintf("load at the end: %s\n", bench::LoadAverage()));
  }
  bench::EndWork(work, options->Keep || status != 0);
  return status;
}
