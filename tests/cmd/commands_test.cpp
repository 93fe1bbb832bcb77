// The command tree of the program: records, order, flags and argument rules.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include <unistd.h>

#include "buildinfo/buildinfo.h"
#include "cmd/docgen/command.h"
#include "cmd/glossary/command.h"
#include "cmd/lint/command.h"
#include "cmd/root/command.h"
#include "cmd/version/command.h"
#include "cmd/view/command.h"

namespace {

// Runs the program's real root command in process, with args that start at the subcommand, and
// captures both streams; Status starts as an error and is replaced by Execute's result.
struct CommandLine {
  base::StringWriter Out, Err;
  base::Result<int> Status = base::Error("not run");
  explicit CommandLine(std::vector<std::string> args) {
    std::unique_ptr<cli::Command> root = root::NewCommand();
    root->SetOut(&Out);
    root->SetErr(&Err);
    cli::Context context;
    Status = cli::Execute(*root, context, args);
  }
};

// The options that the command `newCommand` makes hands its run operation
// after parsing `args` (the command's name first).
template <class Options>
Options ParsedOptions(std::unique_ptr<cli::Command> (*newCommand)(const cli::RunWithOptions<Options>&),
                      const std::vector<std::string>& args) {
  // seen stays default-constructed unless the command runs, so after a failed parse the
  // expectation below reports the error text and the defaults come back.
  Options seen;
  // A bare root holding only the one command keeps the parse independent of the program's other
  // commands.
  auto root = std::make_unique<cli::Command>();
  root->Use = "dorv";
  root->AddCommand(
      newCommand([&seen](const Options& options, cli::Context&, cli::Command&, const cli::Args&) -> base::Result<int> {
        seen = options;
        return 0;
      }));
  base::StringWriter out, err;
  root->SetOut(&out);
  root->SetErr(&err);
  cli::Context context;
  base::Result<int> status = cli::Execute(*root, context, args);
  EXPECT_TRUE(status.ok()) << err.Text();
  return seen;
}

// Expects the children in exactly this order; the root itself has no Run and no flags of its own.
TEST(Root, RegistersTheSevenCommandsInOrder) {
  std::unique_ptr<cli::Command> root = root::NewCommand();
  std::vector<std::string> names;
  for (const auto& child : root->Commands()) names.push_back(child->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"add-schema", "documentation", "glossary", "lint", "update-schema",
                                             "version", "view"}));
  EXPECT_FALSE(root->Runnable());
  EXPECT_TRUE(root->Flags().Empty());
}

// SilenceUsage is expected true exactly for the four commands that read a model.
TEST(Root, ModelCommandsSilenceUsageAndSchemaCommandsDoNot) {
  std::unique_ptr<cli::Command> root = root::NewCommand();
  for (const auto& child : root->Commands()) {
    bool model = child->Name() == "documentation" || child->Name() == "glossary" || child->Name() == "lint" ||
                 child->Name() == "view";
    EXPECT_EQ(child->SilenceUsage, model) << child->Name();
  }
}

// The extra argument "anything" is accepted, and the output matches VersionBlock for the build's
// values, with nothing on standard error.
TEST(Version, PrintsTheBlockAndIgnoresArguments) {
  CommandLine run({"version", "anything"});
  ASSERT_TRUE(run.Status.ok());
  EXPECT_EQ(*run.Status, 0);
  EXPECT_EQ(run.Out.Text(), version::VersionBlock(buildinfo::Version(), buildinfo::Revision()));
  EXPECT_EQ(run.Err.Text(), "");
}

// Version is either kVersionUnavailable or starts with 'v' and has more after it; the revision is
// 40 lowercase hexadecimal characters or the fallback text; VersionBlock joins the two as labelled
// lines followed by a blank line.
TEST(Version, BuildValuesHaveTheirForms) {
  std::string_view v = buildinfo::Version();
  EXPECT_TRUE(v == buildinfo::kVersionUnavailable || (v.size() > 1 && v[0] == 'v')) << v;
  std::string_view revision = buildinfo::Revision();
  bool hex = revision.size() == 40 && revision.find_first_not_of("0123456789abcdef") == std::string_view::npos;
  EXPECT_TRUE(hex || revision == "(revision unavailable)") << revision;
  EXPECT_EQ(version::VersionBlock("v1.2.3", "abc"), "dorv: v1.2.3\nRevision: abc\n\n");
}

TEST(Flags, ParsedValuesReachTheRunOperations) {
  // Mixes a value after '=', a value as the next word, an attached short value and a bare switch.
  lint::Options lint =
      ParsedOptions(lint::NewCommand, {"lint", "--format=json", "--color", "never", "-dmodel", "--warnings-as-errors"});
  EXPECT_EQ(lint.Format, "json");
  EXPECT_EQ(lint.Color, "never");
  EXPECT_EQ(lint.Directory, "model");
  EXPECT_TRUE(lint.WarningsAsErrors);

  view::Options view = ParsedOptions(view::NewCommand, {"view", "--with-details", "-d", "m", "a/b"});
  EXPECT_TRUE(view.WithDetails);
  EXPECT_EQ(view.Directory, "m");
  // --color was not given, so it keeps its default "auto"; "a/b" is taken as a positional
  // argument.
  EXPECT_EQ(view.Color, "auto");

  docgencmd::Options docs = ParsedOptions(docgencmd::NewCommand, {"documentation", "-o", "docs", "--force"});
  EXPECT_EQ(docs.Output, "docs");
  EXPECT_EQ(docs.Directory, ".");
  EXPECT_TRUE(docs.Force);

  glossarycmd::Options glossary = ParsedOptions(glossarycmd::NewCommand, {"glossary", "--language", "de-AT"});
  EXPECT_EQ(glossary.Language, "de-AT");
  EXPECT_EQ(glossary.Directory, ".");
}

// The second parse sees only defaults, so each call to NewCommand owns its own options instead of
// sharing one record.
TEST(Flags, EachCommandRecordHasOptionsOfItsOwn) {
  lint::Options first = ParsedOptions(lint::NewCommand, {"lint", "--format=json", "-d", "x", "--warnings-as-errors"});
  EXPECT_EQ(first.Format, "json");
  lint::Options second = ParsedOptions(lint::NewCommand, {"lint"});
  EXPECT_EQ(second.Format, "human");
  EXPECT_EQ(second.Color, "auto");
  EXPECT_EQ(second.Directory, ".");
  EXPECT_FALSE(second.WarningsAsErrors);
}

// The script comes from the real "completion bash" command and is checked with bash -n; there is
// no presence check, so without bash, system returns nonzero and the test fails.
TEST(Completion, BashScriptOfTheProgramIsValidBash) {
  CommandLine run({"completion", "bash"});
  ASSERT_TRUE(run.Status.ok());
  char path[] = "/tmp/dorv-bash-completion-XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  std::ofstream(path) << run.Out.Text();
  int status = std::system((std::string("bash -n ") + path).c_str());
  std::remove(path);
  EXPECT_EQ(status, 0);
}

}  // namespace
