/*
 * Runs the benchmarks' child processes and measures them, parses the options they share, makes and
 * removes the scratch folder, and formats numbers and table lines. RunChild times a child with a
 * steady clock around fork and wait4, and takes CPU time and peak resident memory from the rusage
 * that wait4 returns for that child alone. StartWork sets the environment before any child is
 * forked, so all of them inherit it; EndWork then keeps or removes the folder. TableHeader builds
 * on TableLine, which right-aligns cells with PadLeft.
 */
#include "bench/measure.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "base/writer.h"
#include "msg/format.h"

namespace bench {

base::Result<Run> RunChild(const std::vector<std::string>& argv, const std::string& output) {
  std::vector<char*> args;
  // The pointers lead into the caller's strings, which outlive the execvp call; execvp takes
  // non-const char pointers, hence the cast.
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  // A forked child starts with the parent's resident pages, and wait4's peak
  // counts them: hand the heap that this process freed back first, so that the
  // peak is the child's own.
  malloc_trim(0);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid < 0) return msg::Errorf("cannot start %q", argv[0]);
  if (pid == 0) {
    int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Status 126 when the output cannot be opened and 127 when exec fails; the parent turns any
    // status of 126 or more into an error, so a program that itself exits with such a status is
    // reported as not having run.
    if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0) _exit(126);
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) < 0) return msg::Errorf("cannot wait for %q", argv[0]);
  auto end = std::chrono::steady_clock::now();
  Run run;
  run.WallSeconds = std::chrono::duration<double>(end - start).count();
  // Seconds and microseconds are summed apart: 1 s 600000 µs of user time and 0 s 500000 µs of
  // system time give 1 + 1.1 = 2.1 s.
  run.CpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  run.PeakKiB = usage.ru_maxrss;
  if (WIFSIGNALED(status)) return msg::Errorf("%q was ended by signal %d", argv[0], WTERMSIG(status));
  run.ExitStatus = WEXITSTATUS(status);
  if (run.ExitStatus >= 126) return msg::Errorf("%q did not run (status %d)", argv[0], run.ExitStatus);
  return run;
}

CommonOptions::CommonOptions(int repeat, std::string dorv) : Repeat(repeat), Dorv(std::move(dorv)) {
  const char* tmp = std::getenv("TMPDIR");
  Work = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
}

base::Result<bool> ParseCommonOption(int argc, char** argv, int& i, CommonOptions& options) {
  std::string_view arg = argv[i];
  if (arg == "--keep") {
    options.Keep = true;
    return true;
  }
  // A common option without its value falls through as false, so the caller reports it as unknown
  // or incomplete; atoi turns a non-number into 0, which the check below refuses.
  if (arg != "--repeat" && arg != "--dorv" && arg != "--work") return false;
  if (i + 1 >= argc) return false;
  const char* next = argv[++i];
  if (arg == "--repeat") {
    options.Repeat = std::atoi(next);
    if (options.Repeat < 1) return msg::Errorf("--repeat: %q is not a positive count", next);
  } else if (arg == "--dorv") {
    options.Dorv = next;
  } else {
    options.Work = next;
  }
  return true;
}

base::Result<std::string> StartWork(const CommonOptions& options, std::string_view prefix) {
  // Set in this process, so that every child forked after this call inherits them.
  setenv("CI", "true", 1);
  setenv("DORV_DISABLE_UPDATE_CHECK", "1", 1);
  std::string pattern = options.Work + "/" + std::string(prefix) + "XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) return msg::Errorf("cannot create a folder in %q", options.Work);
  return pattern;
}

void EndWork(const std::string& work, bool keep) {
  if (keep) {
    Print(msg::Sprintf("models kept in %q\n", work));
  } else {
    RemoveAll(work);
  }
}

void RemoveAll(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

void Print(std::string_view text) { (void)base::Stdout().Write(text); }

int Fail(std::string_view program, const base::Error& error, int status) {
  (void)base::Stderr().Write(msg::Sprintf("%s: %s\n", program, error.Message()));
  return status;
}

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

std::string Ratio(double a, double b) { return b > 0 ? Fixed(a / b, 1) + "x" : "-"; }

std::string TableLine(const std::vector<std::string>& cells, const std::vector<size_t>& widths) {
  std::string line;
  // A cell beyond the widths gets width 0, so no padding: cells ab and c with widths 4 and 2 give
  // two blanks, ab, three blanks, c, once the trailing blanks are cut.
  for (size_t i = 0; i < cells.size(); ++i) line += PadLeft(cells[i], i < widths.size() ? widths[i] : 0) + "  ";
  line.erase(line.find_last_not_of(' ') + 1);
  return line + "\n";
}

std::string TableHeader(const std::vector<std::string>& names, const std::vector<size_t>& widths) {
  std::vector<std::string> dashes;
  for (size_t width : widths) dashes.emplace_back(width, '-');
  return TableLine(names, widths) + TableLine(dashes, widths);
}

std::string LoadAverage() {
  double load[3];
  if (getloadavg(load, 3) != 3) return "unknown";
  return Fixed(load[0], 2) + ", " + Fixed(load[1], 2) + ", " + Fixed(load[2], 2);
}

}  // namespace bench
