/*
 * Drives cli::Execute over a command tree shaped like the program's and checks what reaches the
 * two writers, which commands ran and whether the after-run hook fired. The Tree fixture records
 * each run as its command path plus arguments, and each hook call as a path. Tests compare these
 * lists with what Execute should have done. Failure cases are parameterised and named through
 * case_name. Help layouts, suggestions and hidden commands are checked on the same tree, with
 * AddBuiltinCommands where listings must include help and completion.
 */
#include "cli/command.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "case_name.h"
#include "msg/format.h"

namespace cli {
namespace {

// A tree shaped like the program's: model commands that silence usage, schema
// commands that do not, and a version command with the default argument rule.
struct Tree {
  std::unique_ptr<Command> Root = std::make_unique<Command>();
  base::StringWriter Out, Err;
  std::string Directory, Output;
  bool Force = false;
  std::vector<std::string> Ran;        // "<path> <args...>" of each run
  std::vector<std::string> AfterRuns;  // command path of each after-run call
  int ExitStatus = 0;                  // what each run that succeeds returns

  Tree() {
    Root->Use = "dorv";
    Root->ShortHelp = "dorv - tools";
    Root->LongHelp = "dorv - tools.  \n";
    // The hook is set only on the root, yet each call records the path of the command that ran, so
    // it also fires for subcommands.
    Root->AfterRun = [this](Context&, Command& command, const Args&) { AfterRuns.push_back(command.CommandPath()); };
    Root->SetOut(&Out);
    Root->SetErr(&Err);
    // The silence argument becomes SilenceUsage. Schema commands and version leave it false, so a
    // failing flag or argument check prints their usage after the error line.
    Add("add-schema", NoArgs, false);
    Command& docs = Add("documentation [path]", MaximumArgs(1), true);
    docs.Flags().Text(&Directory, "directory", 'd', ".", "model folder");
    // Marked required: without --output Execute fails with "required flag(s) ..." once the
    // argument count has passed.
    docs.Flags().Text(&Output, "output", 'o', "", "output folder").Required();
    docs.Flags().Bool(&Force, "force", 0, false, "clear first");
    docs.Example = "  dorv documentation --output docs";
    Add("glossary [path]", MaximumArgs(1), true);
    Add("lint", NoArgs, true).Flags().Text(&Directory, "directory", 'd', ".", "model folder");
    Add("update-schema", NoArgs, false);
    // A null ArgRule falls back to the default rule, which accepts any arguments.
    Add("version", nullptr, false);
    Add("view [path]", MaximumArgs(1), true).Flags().Text(&Directory, "directory", 'd', ".", "model folder");
  }

  Command& Add(std::string use, ArgRule rule, bool silence) {
    auto command = std::make_unique<Command>();
    command->Use = std::move(use);
    command->ShortHelp = "Short help of " + command->Name();
    command->Args = std::move(rule);
    command->SilenceUsage = silence;
    // Every run records its line first. Glossary then fails with an error, and the others return
    // ExitStatus.
    command->Run = [this](Context&, Command& self, const Args& args) -> base::Result<int> {
      std::string line = self.CommandPath();
      for (const std::string& arg : args) line += " " + arg;
      Ran.push_back(line);
      if (self.Name() == "glossary") return msg::Errorf("glossary failed");
      return ExitStatus;
    };
    return Root->AddCommand(std::move(command));
  }

  base::Result<int> Run(std::vector<std::string> args) {
    Context context;
    return Execute(*Root, context, args);
  }
  std::string UsageOf(std::string_view name) { return Root->FindChild(name)->UsageText(); }
};

TEST(Execute, UnknownRootWordSuggestsAndPointsToHelp) {
  Tree tree;
  base::Result<int> status = tree.Run({"lnt"});
  ASSERT_FALSE(status.ok());
  // The suggestion block is part of the error message itself. The error writer adds the "Error: "
  // prefix and the pointer to --help.
  EXPECT_EQ(status.error().Message(), "unknown command \"lnt\" for \"dorv\"\n\nDid you mean this?\n\tlint\n");
  EXPECT_EQ(tree.Err.Text(),
            "Error: unknown command \"lnt\" for \"dorv\"\n\nDid you mean this?\n\tlint\n\n"
            "Run 'dorv --help' for usage.\n");
  EXPECT_EQ(tree.Out.Text(), "");
  EXPECT_TRUE(tree.Ran.empty());
  EXPECT_TRUE(tree.AfterRuns.empty());
}

TEST(Execute, UnknownRootWordAfterFlagsAndWithoutSuggestion) {
  Tree tree;
  // --help placed before an unknown word does not show help; the word is still refused, and with
  // no close name there is no suggestion block.
  base::Result<int> status = tree.Run({"--help", "bogus"});
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(tree.Err.Text(), "Error: unknown command \"bogus\" for \"dorv\"\nRun 'dorv --help' for usage.\n");
}

struct FailureCase {
  const char* Name;
  std::vector<std::string> Args;
  std::string Message;
  const char* UsageOf;  // whose usage text follows the error line, or nullptr
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.Name; }

class ExecuteFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(ExecuteFailureTest, WritesErrorLineAndUsageUnlessSilenced) {
  const FailureCase& c = GetParam();
  Tree tree;
  base::Result<int> status = tree.Run(c.Args);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().Message(), c.Message);
  std::string expected = "Error: " + c.Message + "\n";
  // The literal "dorv" selects the root's usage, for the root's own flag errors; any other name
  // selects that child's usage.
  if (c.UsageOf != nullptr)
    expected += std::string(c.UsageOf) == "dorv" ? tree.Root->UsageText() : tree.UsageOf(c.UsageOf);
  EXPECT_EQ(tree.Err.Text(), expected);
  EXPECT_EQ(tree.Out.Text(), "");
  EXPECT_TRUE(tree.AfterRuns.empty());
}

// Lint, view, documentation and glossary silence usage, so their errors come without it, while
// add-schema and version do not. An unknown flag is reported before the argument count, and the
// argument count before required flags.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExecuteFailureTest,
    testing::Values(
        FailureCase{"argument_for_lint", {"lint", "extra"}, "unknown command \"extra\" for \"dorv lint\"", nullptr},
        FailureCase{"argument_for_add_schema",
                    {"add-schema", "extra"},
                    "unknown command \"extra\" for \"dorv add-schema\"",
                    "add-schema"},
        FailureCase{"two_arguments_for_view", {"view", "a", "b"}, "accepts at most 1 arg(s), received 2", nullptr},
        FailureCase{"unknown_root_flag", {"--version"}, "unknown flag: --version", "dorv"},
        FailureCase{"unknown_shorthand", {"lint", "-x"}, "unknown shorthand flag: 'x' in -x", nullptr},
        FailureCase{"flag_without_value", {"lint", "--directory"}, "flag needs an argument: --directory", nullptr},
        FailureCase{"required_flag_missing", {"documentation"}, "required flag(s) \"output\" not set", nullptr},
        FailureCase{
            "flag_error_before_argument_check", {"view", "a", "b", "--bogus"}, "unknown flag: --bogus", nullptr},
        FailureCase{"argument_check_before_required_flags",
                    {"documentation", "a", "b"},
                    "accepts at most 1 arg(s), received 2",
                    nullptr},
        FailureCase{"run_error", {"glossary"}, "glossary failed", nullptr},
        FailureCase{"version_flag_error_prints_usage", {"version", "--short"}, "unknown flag: --short", "version"},
        FailureCase{"unknown_completion_shell",
                    {"completion", "tcsh"},
                    "unknown command \"tcsh\" for \"dorv completion\"",
                    "completion"}),
    case_name::FromNameMember());

TEST(Execute, RunsTheFoundCommandWithPositionalArgumentsThenTheAfterRunHook) {
  Tree tree;
  // -d placed before the command word still binds to view's flag, and its value "model" is not
  // passed on as an argument.
  base::Result<int> status = tree.Run({"-d", "model", "view", "a/b"});
  ASSERT_TRUE(status.ok());
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(tree.Ran, std::vector<std::string>{"dorv view a/b"});
  EXPECT_EQ(tree.AfterRuns, std::vector<std::string>{"dorv view"});
  EXPECT_EQ(tree.Err.Text(), "");
}

TEST(Execute, ReturnsTheExitStatusOfTheRunAndStillRunsTheHook) {
  Tree tree;
  // A non-zero exit status is a success result, not an error, so the hook still runs.
  tree.ExitStatus = 3;
  base::Result<int> status = tree.Run({"lint"});
  ASSERT_TRUE(status.ok());
  EXPECT_EQ(*status, 3);
  EXPECT_EQ(tree.AfterRuns, std::vector<std::string>{"dorv lint"});
  EXPECT_EQ(tree.Err.Text(), "");
}

TEST(Execute, ExceptionInTheRunIsAFailureReportedLikeAnError) {
  Tree tree;
  // Execute catches the exception and reports "internal error: " plus its what(). The hook is
  // skipped as for any failure, and no usage is printed because lint silences it.
  tree.Root->FindChild("lint")->Run = [](Context&, Command&, const Args&) -> base::Result<int> {
    throw std::runtime_error("boom");
  };
  base::Result<int> status = tree.Run({"lint"});
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().Message(), "internal error: boom");
  EXPECT_EQ(tree.Err.Text(), "Error: internal error: boom\n");
  EXPECT_TRUE(tree.AfterRuns.empty());
}

TEST(Execute, DefaultRuleAcceptsArgumentsAndDoubleDashEndsFlags) {
  Tree tree;
  // After "--", "--bogus" is a positional argument and is not parsed as a flag; the "--" itself is
  // dropped.
  ASSERT_TRUE(tree.Run({"version", "anything", "--", "--bogus"}).ok());
  EXPECT_EQ(tree.Ran, std::vector<std::string>{"dorv version anything --bogus"});
}

TEST(Execute, RequiredFlagGivenRuns) {
  Tree tree;
  ASSERT_TRUE(tree.Run({"documentation", "-o", "docs", "--force"}).ok());
  EXPECT_EQ(tree.Output, "docs");
  EXPECT_TRUE(tree.Force);
}

TEST(Execute, HelpGoesToStandardOutputAndSkipsRunAndHook) {
  // No arguments, --help and -h all print root help to standard output and return 0, whatever
  // ExitStatus is.
  for (std::vector<std::string> args : {std::vector<std::string>{}, {"--help"}, {"-h"}}) {
    Tree tree;
    tree.ExitStatus = 3;
    base::Result<int> status = tree.Run(args);
    ASSERT_TRUE(status.ok());
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(tree.Out.Text(), tree.Root->HelpText());
    EXPECT_TRUE(tree.AfterRuns.empty());
  }
  Tree tree;
  tree.ExitStatus = 3;
  // --help after a command name and a stray argument shows that command's help instead of failing
  // on the argument.
  base::Result<int> status = tree.Run({"lint", "extra", "--help"});
  ASSERT_TRUE(status.ok());
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(tree.Out.Text(), tree.Root->FindChild("lint")->HelpText());
  EXPECT_TRUE(tree.Ran.empty());
  EXPECT_TRUE(tree.AfterRuns.empty());
  EXPECT_EQ(tree.Err.Text(), "");
}

TEST(Execute, HelpCommandShowsTheNamedCommandAndRunsTheHook) {
  Tree tree;
  tree.ExitStatus = 3;
  // The help command runs like any other command, so the hook fires with its own path, "dorv
  // help".
  base::Result<int> status = tree.Run({"help", "documentation"});
  ASSERT_TRUE(status.ok());
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(tree.Out.Text(), tree.Root->FindChild("documentation")->HelpText());
  EXPECT_EQ(tree.AfterRuns, std::vector<std::string>{"dorv help"});
}

TEST(Execute, HelpCommandRefusesAnUnknownTopic) {
  Tree tree;
  base::Result<int> status = tree.Run({"help", "lnt"});
  ASSERT_FALSE(status.ok());
  // The help command refuses a topic it cannot find with the same message and suggestion as an
  // unknown root word.
  EXPECT_EQ(status.error().Message(), "unknown command \"lnt\" for \"dorv\"\n\nDid you mean this?\n\tlint\n");
}

TEST(Execute, CompletionScriptRunsTheHook) {
  Tree tree;
  tree.ExitStatus = 3;
  // The bash script registers __dorv_complete, and the hook sees the path including the shell
  // word.
  base::Result<int> status = tree.Run({"completion", "bash"});
  ASSERT_TRUE(status.ok());
  EXPECT_EQ(*status, 0);
  EXPECT_NE(tree.Out.Text().find("complete -F __dorv_complete dorv"), std::string::npos);
  EXPECT_EQ(tree.AfterRuns, std::vector<std::string>{"dorv completion bash"});
}

TEST(Help, RootLayout) {
  Tree tree;
  AddBuiltinCommands(*tree.Root);
  // Commands are listed in name order, padded to one column. LongHelp is printed with its trailing
  // spaces before the newline trimmed ("tools.  \n" becomes "tools.\n").
  EXPECT_EQ(tree.Root->HelpText(),
            "dorv - tools.\n"
            "\n"
            "Usage:\n"
            "  dorv [command]\n"
            "\n"
            "Available Commands:\n"
            "  add-schema      Short help of add-schema\n"
            "  completion      Generate the autocompletion script for the specified shell\n"
            "  documentation   Short help of documentation\n"
            "  glossary        Short help of glossary\n"
            "  help            Help about any command\n"
            "  lint            Short help of lint\n"
            "  update-schema   Short help of update-schema\n"
            "  version         Short help of version\n"
            "  view            Short help of view\n"
            "\n"
            "Flags:\n"
            "  -h, --help   help for dorv\n"
            "\n"
            "Use \"dorv [command] --help\" for more information about a command.\n");
}

TEST(Help, CommandLayoutWithExamplesDefaultsAndShortHelpFallback) {
  Tree tree;
  // Documentation has no LongHelp, so ShortHelp heads its help. A flag's default shows only when
  // non-empty, and --force, with no shorthand, gets a blank shorthand column.
  EXPECT_EQ(tree.Root->FindChild("documentation")->HelpText(),
            "Short help of documentation\n"
            "\n"
            "Usage:\n"
            "  dorv documentation [path] [flags]\n"
            "\n"
            "Examples:\n"
            "  dorv documentation --output docs\n"
            "\n"
            "Flags:\n"
            "  -d, --directory string   model folder (default \".\")\n"
            "  -o, --output string      output folder\n"
            "      --force              clear first\n"
            "  -h, --help               help for documentation\n");
}

struct SuggestionCase {
  const char* Typed;
  std::vector<std::string> Suggestions;
};
void PrintTo(const SuggestionCase& c, std::ostream* os) { *os << '"' << c.Typed << '"'; }

class SuggestionTest : public testing::TestWithParam<SuggestionCase> {};

TEST_P(SuggestionTest, ClosebyOrPrefixNamesInNameOrder) {
  Tree tree;
  AddBuiltinCommands(*tree.Root);
  EXPECT_EQ(SuggestionsFor(*tree.Root, GetParam().Typed), GetParam().Suggestions);
}

// Each typed word is matched against every visible name by edit distance ignoring case, or by
// prefix. "docs" is neither close enough to nor a prefix of "documentation".
INSTANTIATE_TEST_SUITE_P(Cases, SuggestionTest,
                         testing::Values(SuggestionCase{"lnt", {"lint"}},
                                         SuggestionCase{"LINT", {"lint"}},  // letter case is ignored
                                         SuggestionCase{"vew", {"view"}},
                                         SuggestionCase{"ver", {"version", "view"}},  // prefix and distance 2
                                         SuggestionCase{"Up", {"update-schema"}},     // prefix, any case
                                         SuggestionCase{"completoin", {"completion"}},
                                         SuggestionCase{"hlep", {}},  // help is never suggested
                                         SuggestionCase{"docs", {}}, SuggestionCase{"x", {}}),
                         [](const testing::TestParamInfo<SuggestionCase>& info) {
                           // Names come from Typed, so "lnt" and "LINT" give distinct test names.
                           return case_name::Identifier(info.param.Typed);
                         });

TEST(Suggestions, HiddenCommandsAreNotSuggested) {
  Tree tree;
  // Once hidden, lint is left out even though "lnt" is one edit away from it.
  tree.Root->FindChild("lint")->Hidden = true;
  EXPECT_TRUE(SuggestionsFor(*tree.Root, "lnt").empty());
}

}  // namespace
}  // namespace cli
