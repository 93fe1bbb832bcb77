#pragma once
// What the benchmark programs share: running a child process and measuring it
// (wall time, CPU time, peak memory from wait4), the best of several runs, the
// scratch folder, and the formatting of their tables.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"

namespace bench {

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

// Runs `argv` with its standard output sent to `output` and waits for it; the
// child's own resource usage comes from wait4, so runs do not mix. `argv[0]` is
// looked up in PATH when it holds no "/". A child that could not be started, or
// that was ended by a signal, is an error; any other exit status is the caller's
// to judge.
base::Result<Run> RunChild(const std::vector<std::string>& argv, const std::string& output);

// The options that every benchmark program takes.
struct CommonOptions {
  int Repeat = 1;     // --repeat N: runs per measurement
  std::string Dorv;   // --dorv PATH
  std::string Work;   // --work DIR: where the work folder is made; TMPDIR or /tmp
  bool Keep = false;  // --keep: leave the work folder

  CommonOptions(int repeat, std::string dorv);
};

// Reads argv[i], and its value into argv[i + 1], when it is one of the common
// options: true when it was, false when it is another argument or lacks its
// value, an error when the value is bad.
base::Result<bool> ParseCommonOption(int argc, char** argv, int& i, CommonOptions& options);

// Keeps the children from asking for a newer release, as on a CI machine, and
// creates a new work folder "<--work>/<prefix>XXXXXX"; returns its path.
base::Result<std::string> StartWork(const CommonOptions& options, std::string_view prefix);

// Leaves the work folder, saying where, when `keep` is true; removes it otherwise.
void EndWork(const std::string& work, bool keep);

// Removes `path` and everything below it, ignoring errors.
void RemoveAll(const std::string& path);

void Print(std::string_view text);
// Writes "<program>: <the error's message>" to standard error; returns `status`.
int Fail(std::string_view program, const base::Error& error, int status);

std::string Fixed(double value, int digits);
std::string Mebibytes(double kib);
std::string PadLeft(std::string text, size_t width);
// "2.5x", or "-" when `b` is not positive.
std::string Ratio(double a, double b);

// One line of a table: each cell right-aligned to its width, two blanks between
// cells, no trailing blanks.
std::string TableLine(const std::vector<std::string>& cells, const std::vector<size_t>& widths);
// The header line and the line of dashes under it.
std::string TableHeader(const std::vector<std::string>& names, const std::vector<size_t>& widths);

// The load averages over 1, 5 and 15 minutes, as uptime prints them.
std::string LoadAverage();

}  // namespace bench
