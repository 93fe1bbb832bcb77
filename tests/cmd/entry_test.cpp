// The program's run end to end in-process: an exception thrown inside a parse
// worker ends in the "Error:" line, the fatal log line and status 1; a command
// that succeeds decides the status.

#include "cmd/dorv/entry.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "runner/runner.h"

namespace {

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A root with one command, "parse", that runs the pipeline over `dir` with a
// parse that throws on every file, on whichever worker thread takes it.
std::unique_ptr<cli::Command> RootWithThrowingParse(const std::string& dir) {
  auto root = std::make_unique<cli::Command>();
  root->Use = "dorv";
  auto parse = std::make_unique<cli::Command>();
  parse->Use = "parse";
  parse->SilenceUsage = true;
  parse->Run = [dir](cli::Context&, cli::Command&, const cli::Args&) -> base::Result<int> {
    auto throwing = [](const std::string&) -> base::Result<parser::ParseResult> {
      throw std::runtime_error("worker ran out of memory");
    };
    base::Result<runner::Outcome> outcome = runner::RunWithModel(runner::Context{}, dir, throwing);
    if (!outcome.ok()) return outcome.error();
    return 0;
  };
  root->AddCommand(std::move(parse));
  return root;
}

TEST(Entry, AnExceptionInAParseWorkerEndsInTheFatalLineAndStatusOne) {
  std::string pattern = (std::filesystem::temp_directory_path() / "dorv-entry-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::string dir = pattern;
  // Enough files for every worker thread to take one.
  for (int i = 0; i < 32; ++i) std::ofstream(dir + "/m" + std::to_string(i) + ".dorv.yaml") << "kind: Domain\n";
  const std::string out = dir + "/stdout";

  EXPECT_EXIT(
      {
        int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, STDOUT_FILENO);
        entry::Run([&] { return RootWithThrowingParse(dir); }, {"parse"});
        std::_Exit(0);
      },
      testing::ExitedWithCode(1), "^Error: internal error: worker ran out of memory\n$");
  const std::string fatal = ReadText(out);
  EXPECT_EQ(fatal.rfind("{\"time\":\"", 0), 0u) << fatal;
  EXPECT_NE(fatal.find(R"("level":"ERROR","msg":"failed to execute command",)"
                       R"("error":"internal error: worker ran out of memory"})"
                       "\n"),
            std::string::npos)
      << fatal;
  std::filesystem::remove_all(dir);
}

// A command that succeeds decides the exit status.
TEST(Entry, ReturnsTheExitStatusOfTheCommandThatRan) {
  auto makeRoot = [] {
    auto root = std::make_unique<cli::Command>();
    root->Use = "dorv";
    auto check = std::make_unique<cli::Command>();
    check->Use = "check";
    check->Run = [](cli::Context&, cli::Command&, const cli::Args& args) -> base::Result<int> {
      return args.empty() ? 0 : 1;
    };
    root->AddCommand(std::move(check));
    return root;
  };
  EXPECT_EQ(entry::Run(makeRoot, {"check"}), 0);
  EXPECT_EQ(entry::Run(makeRoot, {"check", "finding"}), 1);
}

// Thrown before any command runs (building the tree): the same three outcomes.
TEST(Entry, AnExceptionOutsideTheCommandEndsTheSameWay) {
  EXPECT_EXIT(
      {
        entry::Run([]() -> std::unique_ptr<cli::Command> { throw std::bad_alloc(); }, {});
        std::_Exit(0);
      },
      testing::ExitedWithCode(1), "^Error: internal error: std::bad_alloc\n$");
}

}  // namespace
