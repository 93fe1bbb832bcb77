// bench-lint: for each model size, generates a model once, then measures the wall
// time, CPU time and peak memory of `dorv lint -d <model> --format json` next to
// two floors on the same files: the bare libyaml parse (bench-yaml-floor) on one
// thread and spread over every core. It prints a table with the ratios (lint wall
// time to the all-core floor's, lint CPU time to the one-thread floor's, lint peak
// memory per input byte), the growth from one size to the next, and the machine's
// load before and after.
//
//   bench-lint [--sizes 1000,10000,100000] [--repeat 3] [--dorv PATH]
//              [--floor PATH] [--work DIR] [--keep]

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "base/error.h"
#include "base/writer.h"
#include "bench/model_generator.h"
#include "msg/format.h"

namespace {

struct Options {
  std::vector<size_t> Sizes = {1000, 10000, 100000};
  int Repeat = 3;
  std::string Dorv = DORV_BENCH_DORV;
  std::string Floor = DORV_BENCH_FLOOR;
  std::string Work;
  bool Keep = false;
};

// One finished child process.
struct Run {
  double WallSeconds = 0;
  double CpuSeconds = 0;  // user + system
  long PeakKiB = 0;       // maximum resident set size
  int ExitStatus = -1;
};

// The best of several runs: the shortest wall time (the run least disturbed by
// the rest of the machine) with its CPU time, and the largest peak memory.
struct Measurement {
  Run Best;
  long PeakKiB = 0;

  void Add(const Run& run) {
    if (Best.ExitStatus < 0 || run.WallSeconds < Best.WallSeconds) Best = run;
    PeakKiB = std::max(PeakKiB, run.PeakKiB);
  }
};

struct Row {
  bench::ModelSummary Model;
  double GenerateSeconds = 0;
  size_t Warnings = 0;
  Measurement Floor;     // one thread
  Measurement FloorAll;  // every core
  Measurement Lint;
};

void Print(std::string_view text) { (void)base::Stdout().Write(text); }

std::string Fixed(double value, int digits) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", digits, value);
  return buffer;
}

std::string Mebibytes(double kib) { return Fixed(kib / 1024.0, 1); }

std::string PadLeft(std::string text, size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// Runs `argv` with its standard output sent to `output` and waits for it; the
// child's own resource usage comes from wait4, so runs do not mix.
base::Result<Run> RunChild(const std::vector<std::string>& argv, const std::string& output) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid < 0) return msg::Errorf("cannot start %q", argv[0]);
  if (pid == 0) {
    int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0) _exit(126);
    execv(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) < 0) return msg::Errorf("cannot wait for %q", argv[0]);
  auto end = std::chrono::steady_clock::now();
  Run run;
  run.WallSeconds = std::chrono::duration<double>(end - start).count();
  run.CpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  run.PeakKiB = usage.ru_maxrss;
  run.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (run.ExitStatus >= 126) return msg::Errorf("%q did not run (status %d)", argv[0], run.ExitStatus);
  return run;
}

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

  for (int i = 0; i < options.Repeat; ++i) {
    base::Result<Run> floor = RunChild({options.Floor, "--threads", "1", model}, "/dev/null");
    if (!floor) return floor.error();
    row.Floor.Add(*floor);
    base::Result<Run> floorAll = RunChild({options.Floor, "--threads", "0", model}, "/dev/null");
    if (!floorAll) return floorAll.error();
    row.FloorAll.Add(*floorAll);
    base::Result<Run> lint = RunChild({options.Dorv, "lint", "-d", model, "--format", "json"}, "/dev/null");
    if (!lint) return lint.error();
    row.Lint.Add(*lint);
  }
  return row;
}

std::string Ratio(double a, double b) { return b > 0 ? Fixed(a / b, 1) + "x" : "-"; }

void PrintTable(const std::vector<Row>& rows) {
  const std::vector<std::pair<std::string, size_t>> columns = {
      {"documents", 9}, {"files", 6}, {"MiB", 5}, {"floor1 s", 8}, {"cpu s", 6}, {"MiB", 5},
      {"floorN s", 8},  {"cpu s", 6}, {"MiB", 5}, {"lint s", 7},   {"cpu s", 7}, {"MiB", 6},
      {"wall/N", 6},    {"cpu/1", 6}, {"B/B", 4}, {"warnings", 8}};
  std::string header, rule;
  for (const auto& [name, width] : columns) {
    header += PadLeft(name, width) + "  ";
    rule += std::string(width, '-') + "  ";
  }
  auto trimmed = [](std::string line) {
    line.erase(line.find_last_not_of(' ') + 1);
    return line + "\n";
  };
  Print(trimmed(header) + trimmed(rule));
  for (const Row& row : rows) {
    double bytes = static_cast<double>(row.Model.bytes);
    std::vector<std::string> cells = {std::to_string(row.Model.documents),
                                      std::to_string(row.Model.files),
                                      Fixed(bytes / (1024.0 * 1024.0), 1),
                                      Fixed(row.Floor.Best.WallSeconds, 3),
                                      Fixed(row.Floor.Best.CpuSeconds, 2),
                                      Mebibytes(static_cast<double>(row.Floor.PeakKiB)),
                                      Fixed(row.FloorAll.Best.WallSeconds, 3),
                                      Fixed(row.FloorAll.Best.CpuSeconds, 2),
                                      Mebibytes(static_cast<double>(row.FloorAll.PeakKiB)),
                                      Fixed(row.Lint.Best.WallSeconds, 3),
                                      Fixed(row.Lint.Best.CpuSeconds, 2),
                                      Mebibytes(static_cast<double>(row.Lint.PeakKiB)),
                                      Ratio(row.Lint.Best.WallSeconds, row.FloorAll.Best.WallSeconds),
                                      Ratio(row.Lint.Best.CpuSeconds, row.Floor.Best.CpuSeconds),
                                      Fixed(static_cast<double>(row.Lint.PeakKiB) * 1024.0 / bytes, 1),
                                      std::to_string(row.Warnings)};
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) line += PadLeft(cells[i], columns[i].second) + "  ";
    Print(trimmed(line));
  }
  Print(
      "floor1: libyaml parse on one thread; floorN: the same over every core; wall/N: lint wall time over floorN's;\n"
      "cpu/1: lint CPU time (user + system) over floor1's; B/B: lint peak memory per input byte\n");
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

// The load averages over 1, 5 and 15 minutes, as uptime prints them.
std::string LoadAverage() {
  double load[3];
  if (getloadavg(load, 3) != 3) return "unknown";
  return Fixed(load[0], 2) + ", " + Fixed(load[1], 2) + ", " + Fixed(load[2], 2);
}

base::Result<Options> ParseOptions(int argc, char** argv) {
  Options options;
  const char* tmp = std::getenv("TMPDIR");
  options.Work = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* next = nullptr;
    if (arg == "--keep") {
      options.Keep = true;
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
    } else if (arg == "--repeat" && (next = value())) {
      options.Repeat = std::atoi(next);
      if (options.Repeat < 1) return msg::Errorf("--repeat: %q is not a positive count", next);
    } else if (arg == "--dorv" && (next = value())) {
      options.Dorv = next;
    } else if (arg == "--floor" && (next = value())) {
      options.Floor = next;
    } else if (arg == "--work" && (next = value())) {
      options.Work = next;
    } else {
      return msg::Errorf("unknown or incomplete argument %q", arg);
    }
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  base::Result<Options> options = ParseOptions(argc, argv);
  if (!options) {
    (void)base::Stderr().Write(msg::Sprintf("bench-lint: %s\n", options.error().Message()));
    return 2;
  }
  // The update check stays off, as on a CI machine.
  setenv("CI", "true", 1);
  setenv("DORV_DISABLE_UPDATE_CHECK", "1", 1);

  std::string pattern = options->Work + "/dorv-bench-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    (void)base::Stderr().Write(msg::Sprintf("bench-lint: cannot create a folder in %q\n", options->Work));
    return 1;
  }
  const std::string work = pattern;
  Print(msg::Sprintf("dorv lint benchmark: %d cores, best of %d runs per measurement, load %s\n",
                     std::thread::hardware_concurrency(), options->Repeat, LoadAverage()));

  std::vector<Row> rows;
  int status = 0;
  for (size_t size : options->Sizes) {
    base::Result<Row> row = MeasureSize(*options, work, size);
    if (!row) {
      (void)base::Stderr().Write(msg::Sprintf("bench-lint: %s\n", row.error().Message()));
      status = 1;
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
    Print(msg::Sprintf("load at the end: %s\n", LoadAverage()));
  }
  if (options->Keep || status != 0) {
    Print(msg::Sprintf("models kept in %q\n", work));
  } else {
    std::error_code ignored;
    std::filesystem::remove_all(work, ignored);
  }
  return status;
}
