// Runs every case folder under cases/ against the built binary and compares its
// standard output, standard error and exit status with the files of the case.
// See README.md beside this file.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "case_name.h"

namespace fs = std::filesystem;

namespace {

// The files that describe a case rather than being part of its working folder.
const std::set<std::string> kControlFiles = {"args",           "env", "stdout",      "stderr", "status",
                                             "expected-files", "cwd", "keeps-inputs"};
// The limit for one whole run in RunBinary; once it passes, the child is killed, a note is added
// to its stderr and its status becomes -1.
constexpr int kTimeoutSeconds = 60;

// Returns nullopt only when the file cannot be opened, so callers can tell a missing control file
// from an empty one and pick their own default with value_or; binary mode keeps every byte as
// written.
std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Parent folders are made first, so a golden file at any depth below expected-files can be written
// even when its folder is new.
void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// One entry per line; the last line feed ends the last entry.
std::vector<std::string> Lines(const std::string& text) {
  // A trailing line feed yields no empty last entry: "a\nb\n" and "a\nb" both give {"a","b"},
  // "a\n\nb" gives {"a","","b"}, and "" gives no entries.
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Status is the exit code, 128 plus the signal number when the child was killed by a signal, or -1
// after a timeout.
struct Outcome {
  std::string Out, Err;
  int Status = -1;
};

// Runs the binary in `dir` with exactly `env`, stdin from /dev/null.
Outcome RunBinary(const std::vector<std::string>& args, const fs::path& dir, const std::vector<std::string>& env) {
  // O_CLOEXEC closes these descriptors in the child at execve, while the copies that dup2 makes on
  // 1 and 2 do not carry the flag and stay open as the binary's stdout and stderr.
  int outPipe[2], errPipe[2];
  if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // Standard input is /dev/null, so a binary that reads it sees end of file at once instead of
    // waiting on the test's own input.
    int devNull = open("/dev/null", O_RDONLY);
    dup2(devNull, STDIN_FILENO);
    dup2(outPipe[1], STDOUT_FILENO);
    dup2(errPipe[1], STDERR_FILENO);
    // A failed chdir or execve ends the child with 127, which the parent reports as an ordinary
    // exit status.
    if (chdir(dir.c_str()) != 0) _exit(127);
    // argv[0] is the binary's path and the case's arguments follow it; the const_cast is needed
    // because execve takes non-const pointers.
    std::vector<char*> argv{const_cast<char*>(DORV_BINARY)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& entry : env) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    execve(DORV_BINARY, argv.data(), envp.data());
    _exit(127);
  }
  // The parent must drop its write ends, or read would never return end of file, since the pipes
  // would stay open after the child exits.
  close(outPipe[1]);
  close(errPipe[1]);

  Outcome outcome;
  // Both pipes are drained in one loop so the child cannot block on a full stderr pipe while the
  // parent waits on stdout, or the other way round.
  pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&outcome.Out, &outcome.Err};
  int open = 2;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kTimeoutSeconds);
  bool timedOut = false;
  while (open > 0) {
    // The time left is recomputed on every round, so all the waits together stay within one
    // deadline; poll returning 0 means that deadline passed.
    int left = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count());
    if (left <= 0 || poll(fds, 2, left) == 0) {
      timedOut = true;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      // A closed stream gets fd -1, which poll ignores, so it drops out of later rounds; revents
      // may also report a hang-up, which read then sees as 0.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[65536];
      ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  // After a kill, any stream still open is closed and waitpid reaps the child, so no zombie is
  // left behind.
  if (timedOut) kill(pid, SIGKILL);
  for (pollfd& fd : fds) {
    if (fd.fd >= 0) close(fd.fd);
  }
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  if (timedOut) {
    outcome.Err += "\n<killed after " + std::to_string(kTimeoutSeconds) + " seconds>\n";
    outcome.Status = -1;
  } else if (WIFEXITED(wstatus)) {
    outcome.Status = WEXITSTATUS(wstatus);
  } else {
    // A child killed by a signal is reported the way shells do it, for example SIGSEGV (11) as
    // 139.
    outcome.Status = 128 + WTERMSIG(wstatus);
  }
  return outcome;
}

// What changes from run to run or build to build: the fatal line's time, the
// temporary folder, and the version block's version and revision.
std::string Mask(std::string text, const std::vector<std::string>& dirs) {
  // The patterns are static, so they are compiled once; multiline makes ^ and $ match at each line
  // rather than only at the ends of the text.
  static const std::regex kTime(R"(^\{"time":"[^"]*")", std::regex::multiline);
  static const std::regex kVersion(R"(^dorv: v[0-9A-Za-z.+-]+$)", std::regex::multiline);
  static const std::regex kRevision(R"(^Revision: ([0-9a-f]{40}|\(revision unavailable\))$)", std::regex::multiline);
  text = std::regex_replace(text, kTime, R"({"time":"<time>")");
  text = std::regex_replace(text, kVersion, "dorv: <version>");
  text = std::regex_replace(text, kRevision, "Revision: <revision>");
  // The canonical path comes first in dirs; if the path as given were replaced first, a canonical
  // path that contains it, such as one through a linked temp folder, would be only partly masked.
  for (const std::string& dir : dirs) {
    for (size_t at = text.find(dir); at != std::string::npos; at = text.find(dir, at))
      text.replace(at, dir.size(), "<dir>");
  }
  return text;
}

// Makes control characters visible so a diff of coloured output can be read.
std::string Visible(const std::string& line) {
  std::string out;
  for (unsigned char c : line) {
    // ESC, tab and carriage return get short escapes, and other bytes below 0x20 become \x plus
    // two hex digits, for example 0x07 as \x07; line feeds never reach here because Lines split on
    // them.
    if (c == 0x1b)
      out += "\\e";
    else if (c == '\t')
      out += "\\t";
    else if (c == '\r')
      out += "\\r";
    else if (c < 0x20)
      out += "\\x" + std::string(1, "0123456789abcdef"[c >> 4]) + "0123456789abcdef"[c & 15];
    else
      out.push_back(static_cast<char>(c));
  }
  return out;
}

// A line diff (longest common subsequence): "-" expected only, "+" actual only.
std::string Diff(const std::string& expected, const std::string& actual) {
  std::vector<std::string> a = Lines(expected), b = Lines(actual);
  // common[i][j] is the length of the longest common subsequence of a[i..] and b[j..]; it is
  // filled from the end, and the extra row and column of zeros stand for empty suffixes.
  std::vector<std::vector<int>> common(a.size() + 1, std::vector<int>(b.size() + 1, 0));
  for (size_t i = a.size(); i-- > 0;) {
    for (size_t j = b.size(); j-- > 0;) {
      common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    }
  }
  std::string out = "--- expected\n+++ actual\n";
  size_t i = 0, j = 0;
  // On a mismatch, "+" is chosen when skipping the actual line keeps at least as long a common
  // part. Example: expected {"x","y"} and actual {"y"} give common[0][1]=0 and common[1][0]=1, so
  // "- x" is written, then "  y".
  while (i < a.size() || j < b.size()) {
    if (i < a.size() && j < b.size() && a[i] == b[j]) {
      out += "  " + Visible(a[i++]) + "\n";
      ++j;
    } else if (j < b.size() && (i == a.size() || common[i][j + 1] >= common[i + 1][j])) {
      out += "+ " + Visible(b[j++]) + "\n";
    } else {
      out += "- " + Visible(a[i++]) + "\n";
    }
  }
  // The lambda returns a C string; *ending(...) is its first character, which is nonzero only for
  // the note, so the footer appears only when one side lacks a final line feed. Empty text counts
  // as ending properly.
  auto ending = [](const std::string& text) {
    return !text.empty() && text.back() != '\n' ? " (no final line feed)" : "";
  };
  if (*ending(expected) || *ending(actual)) {
    out += std::string("expected") + ending(expected) + ", actual" + ending(actual) + "\n";
  }
  return out;
}

// Only folders become cases, and they are sorted so test names come in a stable order whatever the
// directory listing order.
std::vector<std::string> CaseNames() {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(DORV_E2E_CASES)) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Copies the case's own files (everything but the control files) into `dir`.
void CopyInputs(const fs::path& caseDir, const fs::path& dir) {
  // Control files are skipped only by their top-level name; copy_symlinks copies links as links
  // rather than their targets, and recursive copies whole folders.
  for (const fs::directory_entry& entry : fs::directory_iterator(caseDir)) {
    std::string name = entry.path().filename().string();
    if (kControlFiles.count(name) != 0) continue;
    fs::copy(entry.path(), dir / name, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  }
}

// `text` with every "<dir>" replaced by the case's temporary folder.
std::string Expand(std::string text, const std::string& dir) {
  // The search resumes after the inserted text, so a dir that itself contains "<dir>" cannot loop.
  // For example, "<dir>/a" with dir /tmp/x becomes "/tmp/x/a".
  const std::string placeholder = "<dir>";
  for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + dir.size()))
    text.replace(at, placeholder.size(), dir);
  return text;
}

// What a folder holds, links not followed: each entry's relative path with a
// file's bytes or a link's target.
std::map<std::string, std::string> Contents(const fs::path& root, const std::set<std::string>& skip = {}) {
  // Top-level entries named in skip are left out, and disable_recursion_pending keeps the walk out
  // of a skipped folder such as expected-files. is_symlink is checked first because is_directory
  // follows links.
  std::map<std::string, std::string> contents;
  for (auto entry = fs::recursive_directory_iterator(root); entry != fs::recursive_directory_iterator(); ++entry) {
    const std::string relative = entry->path().lexically_relative(root).string();
    if (entry.depth() == 0 && skip.count(relative) != 0) {
      entry.disable_recursion_pending();
      continue;
    }
    if (entry->is_symlink())
      contents[relative] = "link to " + fs::read_symlink(entry->path()).string();
    else if (entry->is_directory())
      contents[relative] = "folder";
    else
      contents[relative] = "file " + ReadFile(entry->path()).value_or("<unreadable>");
  }
  return contents;
}

// Only these variables and the case's env file reach the binary. The map lets env lines override
// the defaults and each other, and it emits entries sorted. A line without '=' sets the name to an
// empty value, and "<dir>" in a value becomes the temp folder, which is also HOME.
std::vector<std::string> Environment(const fs::path& caseDir, const fs::path& home) {
  const char* path = std::getenv("PATH");
  std::map<std::string, std::string> env = {
      {"PATH", path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin"},
      {"HOME", home.string()},
      {"CI", "true"},
      {"DORV_DISABLE_UPDATE_CHECK", "true"},
  };
  if (std::optional<std::string> extra = ReadFile(caseDir / "env")) {
    for (const std::string& line : Lines(*extra)) {
      if (line.empty() || line[0] == '#') continue;
      size_t equals = line.find('=');
      env[line.substr(0, equals)] = equals == std::string::npos ? "" : Expand(line.substr(equals + 1), home.string());
    }
  }
  std::vector<std::string> entries;
  for (const auto& [name, value] : env) entries.push_back(name + "=" + value);
  return entries;
}

// Only the exact value "1" switches the suite to rewriting goldens.
bool UpdatingGoldens() {
  const char* update = std::getenv("DORV_UPDATE_GOLDEN");
  return update != nullptr && std::string(update) == "1";
}

// Writes `text` as the expected file, or removes it when the text is the default.
void UpdateGolden(const fs::path& path, const std::string& text, const std::string& whenDefault) {
  // Empty stdout and stderr and a status of "0\n" are the defaults, so their files are removed,
  // and a case folder holds only what differs.
  if (text == whenDefault)
    fs::remove(path);
  else
    WriteFile(path, text);
}

class EndToEnd : public testing::TestWithParam<std::string> {};

TEST_P(EndToEnd, MatchesExpectedOutput) {
  // mkdtemp replaces the XXXXXX in pattern's own buffer, which is why pattern then names the new
  // folder.
  const fs::path caseDir = fs::path(DORV_E2E_CASES) / GetParam();
  std::string pattern = (fs::temp_directory_path() / "dorv-e2e-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  CopyInputs(caseDir, dir);

  // There is one argument per line, with "<dir>" expanded, so an argument cannot hold a line feed
  // here; UnusualNames covers such arguments.
  std::vector<std::string> args = Lines(Expand(ReadFile(caseDir / "args").value_or(""), dir.string()));
  const std::vector<std::string> cwdLine = Lines(ReadFile(caseDir / "cwd").value_or(""));
  // The first line of the cwd file is a folder relative to the temp folder; without that file the
  // run starts in the temp folder itself.
  const fs::path cwd = cwdLine.empty() ? dir : dir / cwdLine.front();
  const bool keepsInputs = fs::exists(caseDir / "keeps-inputs");
  // The inputs are read from the case folder rather than the copy, so keeps-inputs compares
  // against the committed files.
  const auto inputs = Contents(caseDir, kControlFiles);
  Outcome outcome = RunBinary(args, cwd, Environment(caseDir, dir));
  std::vector<std::string> dirs = {fs::canonical(dir).string(), dir.string()};
  std::string out = Mask(outcome.Out, dirs);
  std::string err = Mask(outcome.Err, dirs);
  // The status gets a line feed to match the golden file's format; on comparison, trailing
  // whitespace is trimmed from the expected side instead.
  std::string status = std::to_string(outcome.Status) + "\n";

  const fs::path expectedFiles = caseDir / "expected-files";
  // When updating, the goldens are rewritten from this run and nothing is compared, so the test
  // passes.
  if (UpdatingGoldens()) {
    UpdateGolden(caseDir / "stdout", out, "");
    UpdateGolden(caseDir / "stderr", err, "");
    UpdateGolden(caseDir / "status", status, "0\n");
    if (fs::is_directory(expectedFiles)) {
      for (const fs::directory_entry& entry : fs::recursive_directory_iterator(expectedFiles)) {
        // Only plain files are rewritten: never write through a link into the sources.
        if (entry.is_symlink() || !entry.is_regular_file()) continue;
        // A file the run did not produce becomes an empty golden.
        fs::path produced = dir / entry.path().lexically_relative(expectedFiles);
        WriteFile(entry.path(), ReadFile(produced).value_or(""));
      }
    }
  } else {
    std::string expectedOut = ReadFile(caseDir / "stdout").value_or("");
    std::string expectedErr = ReadFile(caseDir / "stderr").value_or("");
    // A missing status file means an exit status of 0 is expected.
    std::string expectedStatus = ReadFile(caseDir / "status").value_or("0");
    while (!expectedStatus.empty() && std::isspace(static_cast<unsigned char>(expectedStatus.back())))
      expectedStatus.pop_back();
    EXPECT_EQ(std::to_string(outcome.Status), expectedStatus) << "exit status\nstderr:\n" << err;
    EXPECT_TRUE(out == expectedOut) << "stdout differs\n" << Diff(expectedOut, out);
    EXPECT_TRUE(err == expectedErr) << "stderr differs\n" << Diff(expectedErr, err);
    if (fs::is_directory(expectedFiles)) {
      for (const fs::directory_entry& entry : fs::recursive_directory_iterator(expectedFiles)) {
        if (!entry.is_regular_file()) continue;
        fs::path relative = entry.path().lexically_relative(expectedFiles);
        std::optional<std::string> produced = ReadFile(dir / relative);
        std::string expected = ReadFile(entry.path()).value_or("");
        if (!produced) {
          ADD_FAILURE() << relative.string() << " was not written";
        } else {
          EXPECT_TRUE(*produced == expected) << relative.string() << " differs\n" << Diff(expected, *produced);
        }
      }
    }
    // Files the run added are allowed; only a removed or changed input fails the case.
    if (keepsInputs) {
      // Every file of the case is still there, as it was (whatever the run added).
      const auto after = Contents(dir);
      for (const auto& [path, content] : inputs) {
        auto found = after.find(path);
        if (found == after.end())
          ADD_FAILURE() << path << " was removed";
        else
          EXPECT_TRUE(found->second == content) << path << " changed\n" << Diff(content, found->second);
      }
    }
  }
  fs::remove_all(dir);
}

// The same mapping as CMake's MAKE_C_IDENTIFIER, which names the ctest test of each case.
std::string TestName(const testing::TestParamInfo<std::string>& info) { return case_name::Identifier(info.param); }

INSTANTIATE_TEST_SUITE_P(Cases, EndToEnd, testing::ValuesIn(CaseNames()), TestName);

// Entries whose names no case folder can hold (a FIFO cannot be committed, and
// names with escape sequences and line feeds are made here rather than kept in
// the sources): the Error line shows the name escaped and stays one line, while
// the fatal line keeps the name's bytes in its JSON.
struct UnusualNameCase {
  // Make builds the unusual entry in the temp folder after MakeModel; Err is matched byte for
  // byte, and Out only after masking.
  std::string Name;
  void (*Make)(const fs::path& dir);
  std::vector<std::string> Args;
  std::string Err, Out;
};

const std::string kEscapeAndLineFeed = "x\x1b[31my\nz.dorv.yaml";
constexpr std::string_view kDomain = "apiVersion: schemas.dorv.dev/core/v1\nkind: domain\nname: shop\n";

// One ordinary domain file, so the model folder holds something valid besides the unusual entry.
void MakeModel(const fs::path& dir) {
  fs::create_directories(dir / "model");
  WriteFile(dir / "model" / "shop.dorv.yaml", std::string(kDomain));
}

class UnusualNames : public testing::TestWithParam<UnusualNameCase> {};

TEST_P(UnusualNames, ErrorLineEscapesThePath) {
  const UnusualNameCase& c = GetParam();
  std::string pattern = (fs::temp_directory_path() / "dorv-e2e-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  MakeModel(dir);
  c.Make(dir);
  // dir/"no-case" does not exist, so no env file is read and only the default variables apply.
  Outcome outcome = RunBinary(c.Args, dir, Environment(dir / "no-case", dir));
  // Only stdout is masked, so stderr must hold neither a time nor the absolute temp path.
  std::string out = Mask(outcome.Out, {fs::canonical(dir).string(), dir.string()});
  EXPECT_EQ(outcome.Status, 1);
  EXPECT_TRUE(outcome.Err == c.Err) << Diff(c.Err, outcome.Err);
  EXPECT_TRUE(out == c.Out) << Diff(c.Out, out);
  // One line, ended by its line feed, with no other control byte.
  ASSERT_FALSE(outcome.Err.empty());
  // The first line feed being the last byte means stderr is exactly one line.
  EXPECT_EQ(outcome.Err.find('\n'), outcome.Err.size() - 1);
  for (unsigned char byte : outcome.Err.substr(0, outcome.Err.size() - 1))
    EXPECT_TRUE(byte >= 0x20 && byte != 0x7f) << "control byte " << int(byte);
  fs::remove_all(dir);
}

// The time is already in masked form, to match Mask's output, and the error text is inserted as
// given, so callers pass it already escaped for JSON.
std::string FatalLine(std::string_view error) {
  return R"({"time":"<time>","level":"ERROR","msg":"failed to execute command","error":")" + std::string(error) +
         "\"}\n";
}

// In the third case "a\nb" is a file, so the output path "a\nb/out" cannot be opened below it;
// each test is named by its Name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnusualNames,
    testing::Values(
        UnusualNameCase{
            .Name = "fifo_in_the_model_folder",
            .Make =
                [](const fs::path& dir) { ASSERT_EQ(mkfifo((dir / "model" / kEscapeAndLineFeed).c_str(), 0600), 0); },
            .Args = {"lint", "-d", "model"},
            .Err = "Error: read model/x\\x1b[31my\\nz.dorv.yaml: not a regular file\n",
            .Out = FatalLine(R"(read model/x\u001b[31my\nz.dorv.yaml: not a regular file)")},
        UnusualNameCase{
            .Name = "dangling_link_in_the_model_folder",
            .Make = [](const fs::path& dir) { fs::create_symlink("nowhere", dir / "model" / kEscapeAndLineFeed); },
            .Args = {"lint", "-d", "model"},
            .Err = "Error: open model/x\\x1b[31my\\nz.dorv.yaml: no such file or directory\n",
            .Out = FatalLine(R"(open model/x\u001b[31my\nz.dorv.yaml: no such file or directory)")},
        UnusualNameCase{.Name = "documentation_output_below_a_file",
                        .Make = [](const fs::path& dir) { WriteFile(dir / "a\nb", "a file\n"); },
                        .Args = {"documentation", "-d", "model", "-o", "a\nb/out"},
                        .Err = "Error: open a\\nb/out: not a directory\n",
                        .Out = FatalLine(R"(open a\nb/out: not a directory)")}),
    [](const testing::TestParamInfo<UnusualNameCase>& info) { return info.param.Name; });

}  // namespace
