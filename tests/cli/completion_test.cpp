/*
 * Builds a small command tree and checks the bash, zsh and fish completion scripts generated from
 * it by running the real shells. Each test builds a fresh Tree with two subcommands, the built-in
 * commands and help flags throughout. RunShell writes a script to a temporary file and runs it,
 * returning nullopt when the shell is absent so the syntax test can skip that shell.
 * CompleteInBash drives the bash script's completion function with preset words and reads back the
 * candidates.
 */
#include "cli/completion.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace cli {
namespace {

struct Tree {
  // The flags register pointers to Format, Directory and Strict, so parsing writes into this
  // object and a Tree is used where it was built.
  std::unique_ptr<Command> Root = std::make_unique<Command>();
  std::string Format, Directory;
  bool Strict = false;
  Tree() {
    Root->Use = "dorv";
    auto lint = std::make_unique<Command>();
    lint->Use = "lint";
    lint->ShortHelp = "Lints a model";
    RunFunc succeed = [](Context&, Command&, const Args&) -> base::Result<int> { return 0; };
    lint->Run = succeed;
    // This value list is what bash offers after --format, as the "human\njson" expectation shows.
    lint->Flags().Text(&Format, "format", 0, "human", "output format: human or json").CompleteValues({"human", "json"});
    lint->Flags().Text(&Directory, "directory", 'd', ".", "the model's folder").CompleteDirectories();
    lint->Flags().Bool(&Strict, "warnings-as-errors", 0, false, "strict");
    Root->AddCommand(std::move(lint));
    auto view = std::make_unique<Command>();
    view->Use = "view [path]";
    view->ShortHelp = "Renders a model";
    view->Run = succeed;
    Root->AddCommand(std::move(view));
    // Adds the completion and help commands, which is why the root completes to four names.
    AddBuiltinCommands(*Root);
    // A lambda cannot name itself, so the recursion goes through std::function; it runs after
    // AddBuiltinCommands so the built-in commands get -h and --help too.
    std::function<void(Command&)> helpFlags = [&](Command& c) {
      c.EnsureHelpFlag();
      for (const auto& child : c.Commands()) helpFlags(*child);
    };
    helpFlags(*Root);
  }
};

// Runs a shell script and returns its standard output, or nullopt when the shell is missing.
std::optional<std::string> RunShell(const std::string& shell, const std::string& script, int* status) {
  // A nonzero status from `command -v` means the shell is not on the path, and the caller treats
  // nullopt as "skip".
  if (std::system(("command -v " + shell + " >/dev/null 2>&1").c_str()) != 0) return std::nullopt;
  // mkstemp replaces the XXXXXX in place and creates the file; the descriptor is closed and the
  // script written through ofstream instead.
  char path[] = "/tmp/dorv-completion-XXXXXX";
  int fd = mkstemp(path);
  EXPECT_GE(fd, 0);
  close(fd);
  std::ofstream(path) << script;
  // 2>&1 folds error output into the captured text, so a syntax error shows up in the failure
  // message.
  FILE* pipe = popen((shell + " " + path + " 2>&1").c_str(), "r");
  std::string out;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  *status = pclose(pipe);
  std::remove(path);
  return out;
}

TEST(Completion, ScriptsAreValidShellSyntax) {
  Tree tree;
  struct Script {
    std::string Shell, Text;
  };
  for (const Script& script : {Script{"bash", BashCompletion(*tree.Root)}, Script{"zsh", ZshCompletion(*tree.Root)},
                               Script{"fish", FishCompletion(*tree.Root)}}) {
    int status = 0;
    // -n makes each shell parse the script without running it.
    std::string checked = script.Shell + " -n";
    std::optional<std::string> out = RunShell(checked, script.Text, &status);
    if (!out) continue;  // shell not installed
    EXPECT_EQ(status, 0) << script.Shell << ": " << *out;
  }
}

// Sources the bash script, completes the words (the last is the one under the
// cursor) and prints the candidates one per line.
std::string CompleteInBash(const std::string& script, const std::vector<std::string>& words) {
  // For {"dorv", "lint", "--f"} this sets COMP_WORDS to the three quoted words and COMP_CWORD=2,
  // the index of the word being completed.
  std::ostringstream test;
  test << script << "\nCOMP_WORDS=(";
  for (const std::string& word : words) test << "'" << word << "' ";
  test << ")\nCOMP_CWORD=" << words.size() - 1 << "\n__dorv_complete\nprintf '%s\\n' \"${COMPREPLY[@]}\"\n";
  int status = 0;
  std::optional<std::string> out = RunShell("bash", test.str(), &status);
  // Unlike the syntax test, a missing bash fails here instead of skipping.
  EXPECT_TRUE(out.has_value());
  EXPECT_EQ(status, 0) << *out;
  return out.value_or("");
}

TEST(Completion, BashCompletesCommandsFlagsAndValues) {
  Tree tree;
  std::string script = BashCompletion(*tree.Root);
  EXPECT_EQ(CompleteInBash(script, {"dorv", ""}), "completion\nhelp\nlint\nview\n");
  EXPECT_EQ(CompleteInBash(script, {"dorv", "l"}), "lint\n");
  EXPECT_EQ(CompleteInBash(script, {"dorv", "lint", "--f"}), "--format\n");
  EXPECT_EQ(CompleteInBash(script, {"dorv", "lint", "--format", ""}), "human\njson\n");
  // Bash splits "--format=j" at '=' into three words, so the script has to look two words back to
  // find the flag.
  EXPECT_EQ(CompleteInBash(script, {"dorv", "lint", "--format", "=", "j"}), "json\n");
  // The leading -h and the -d value x are passed over while finding the subcommand, so flag
  // completion still applies to lint.
  EXPECT_EQ(CompleteInBash(script, {"dorv", "-h", "lint", "-d", "x", "--w"}), "--warnings-as-errors\n");
  EXPECT_EQ(CompleteInBash(script, {"dorv", "completion", ""}), "bash\nfish\nzsh\n");
  EXPECT_EQ(CompleteInBash(script, {"dorv", "view", "-"}), "--help\n-h\n");
}

TEST(Completion, ScriptsNameEveryCommandAndFlag) {
  Tree tree;
  // zsh and fish are checked only by substring; "human json" requires the value list to appear
  // space-joined.
  for (const std::string& script : {ZshCompletion(*tree.Root), FishCompletion(*tree.Root)}) {
    for (const char* word : {"lint", "view", "completion", "format", "directory", "warnings-as-errors", "human json"}) {
      EXPECT_NE(script.find(word), std::string::npos) << word;
    }
  }
}

}  // namespace
}  // namespace cli
