#pragma once
// Commands: a tree of named sub-commands, each with its help texts, local flags,
// positional-argument rule and run operation. Execute runs one command line
// through the tree the way every command of this program behaves: find the
// sub-command, parse its flags, answer -h/--help, check arguments and required
// flags, run, and report a failure as "Error: <message>" on standard error.
// A run that succeeds yields the process's exit status.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "base/writer.h"
#include "cli/context.h"
#include "cli/flag.h"

namespace cli {

class Command;
using Args = std::vector<std::string>;

// A run operation: the exit status of a run that succeeded (0 for a command
// that has no other outcome), or the failure.
using RunFunc = std::function<base::Result<int>(Context&, Command&, const Args&)>;
// A run operation that also receives the options its command's flags were parsed into.
template <class Options>
using RunWithOptions = std::function<base::Result<int>(const Options&, Context&, Command&, const Args&)>;
using AfterRunFunc = std::function<void(Context&, Command&, const Args&)>;
// A positional-argument rule; an empty rule is the framework default (any
// arguments, except that the root refuses words that name no sub-command).
using ArgRule = std::function<base::Status(const Command&, const Args&)>;

// 0 for a success, else the failure: for a run whose only outcome is a status.
base::Result<int> ExitStatusOf(const base::Status& status);

// The run operation that hands `options` (which the command's flags are bound
// to) to `run`; the operation shares them, so they live as long as the command.
template <class Options>
RunFunc BindOptions(std::shared_ptr<Options> options, RunWithOptions<Options> run) {
  return [options = std::move(options), run = std::move(run)](Context& context, Command& command, const Args& args) {
    return run(*options, context, command, args);
  };
}

// No positional arguments: "unknown command %q for %q".
base::Status NoArgs(const Command& command, const Args& args);
// At most `limit` positional arguments: "accepts at most %d arg(s), received %d".
ArgRule MaximumArgs(int limit);

class Command {
 public:
  // The static record.
  std::string Use;  // the usage line; its first word is the name
  std::string ShortHelp;
  std::string LongHelp;
  std::string Example;  // lines indented by two blanks, no final line feed
  ArgRule Args;
  RunFunc Run;
  AfterRunFunc AfterRun;  // on the root: runs after any sub-command succeeded
  bool SilenceUsage = false;
  bool Hidden = false;

  std::string Name() const;
  // The names from the root down to this command, joined by blanks ("dorv lint").
  std::string CommandPath() const;

  FlagSet& Flags() { return flags_; }
  const FlagSet& Flags() const { return flags_; }

  Command& AddCommand(std::unique_ptr<Command> child);
  const std::vector<std::unique_ptr<Command>>& Commands() const { return children_; }
  // The sub-commands that help lists and suggestions consider, sorted by name.
  std::vector<const Command*> AvailableCommands() const;
  Command* FindChild(std::string_view name) const;
  Command* Parent() const { return parent_; }
  Command& Root();
  const Command& Root() const;
  bool Runnable() const { return static_cast<bool>(Run); }
  // Not hidden, and runnable or with available sub-commands of its own.
  bool IsAvailable() const;
  bool IsHelpCommand() const { return isHelpCommand_; }

  // Where the command writes results and help (default: standard output) and
  // errors (default: standard error); a sub-command uses its parent's.
  void SetOut(base::Writer* out) { out_ = out; }
  void SetErr(base::Writer* err) { err_ = err; }
  base::Writer& Out() const;
  base::Writer& Err() const;

  // Help: the long help (or the short one), an empty line, then the usage text.
  std::string HelpText();
  std::string UsageText();
  // The usage line with the parent's path in front: "dorv view [path] [flags]".
  std::string UseLine() const;

  // Makes sure -h/--help exists ("help for <name>"); done before parsing and help output.
  void EnsureHelpFlag();

 private:
  friend base::Result<int> Execute(Command& root, Context& context, const cli::Args& args);
  friend void AddBuiltinCommands(Command& root);

  base::Result<int> ExecuteHere(Context& context, const cli::Args& args);
  void RunAfterHook(Context& context, const cli::Args& args);

  FlagSet flags_;
  bool helpRequested_ = false;
  bool isHelpCommand_ = false;
  std::vector<std::unique_ptr<Command>> children_;
  Command* parent_ = nullptr;
  base::Writer* out_ = nullptr;
  base::Writer* err_ = nullptr;
};

// The sub-commands close to `typed` among the root's available ones (the help
// command excluded): within edit distance 2, ignoring letter case, or whose
// lower-cased name begins with the lower-cased word.
std::vector<std::string> SuggestionsFor(const Command& command, std::string_view typed);

// Finds the command that `args` name and the arguments left for it. A word
// that names no sub-command of the root is an error.
struct FoundCommand {
  cli::Command* Command;
  cli::Args Args;
};
base::Result<FoundCommand> Find(Command& root, const Args& args);

// Adds the built-in `help` and `completion` commands to a root that has
// sub-commands (once; Execute calls it).
void AddBuiltinCommands(Command& root);

// Runs one command line (without the program name) through the tree of `root`
// and returns the exit status of the command's run (0 for help, completion and a
// command without a run operation). Failures are reported on the command's error
// writer and returned; an exception thrown while the command runs is such a
// failure (CaughtError).
base::Result<int> Execute(Command& root, Context& context, const Args& args);

// The error that stands for the exception being handled (call it inside a catch
// block): "internal error: " and what the exception says.
base::Error CaughtError();

}  // namespace cli
