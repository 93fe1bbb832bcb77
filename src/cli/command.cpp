/*
 * Implements a command tree in which each command owns its children and looks to its parent for
 * its path, its writers and its after-run hook. Execute adds the built-in help and completion
 * commands and a help flag on every command, then uses Find to walk the arguments down to the
 * deepest named sub-command. ExecuteHere then parses flags, answers help, checks the argument rule
 * and the required flags, calls Run and finally the nearest AfterRun hook. Errors and exceptions
 * from any stage are printed to the command's error writer and returned.
 */
#include "cli/command.h"

#include <algorithm>
#include <exception>

#include "cli/completion.h"
#include "msg/format.h"

namespace cli {

base::Result<int> ExitStatusOf(const base::Status& status) {
  // An error status passes its error on, and success becomes exit status 0.
  if (!status) return status.error();
  return 0;
}

base::Status NoArgs(const Command& command, const Args& args) {
  if (!args.empty()) return msg::Errorf("unknown command %q for %q", args[0], command.CommandPath());
  return base::Status::Ok();
}

ArgRule MaximumArgs(int limit) {
  return [limit](const Command&, const Args& args) -> base::Status {
    if (args.size() > static_cast<size_t>(limit)) {
      // With MaximumArgs(1) and the arguments a and b, the message is "accepts at most 1 arg(s),
      // received 2".
      return msg::Errorf("accepts at most %d arg(s), received %d", limit, args.size());
    }
    return base::Status::Ok();
  };
}

// "help [command]" gives "help". When Use has no space, the whole of it is the name.
std::string Command::Name() const { return Use.substr(0, Use.find(' ')); }

std::string Command::CommandPath() const {
  if (parent_ == nullptr) return Name();
  // The names are joined from the root down with spaces.
  return parent_->CommandPath() + " " + Name();
}

Command& Command::AddCommand(std::unique_ptr<Command> child) {
  // The parent link is set first, so the child's path, writers and hook lookup reach this command.
  // The returned reference stays valid as more children are added, because each child is held by a
  // unique_ptr.
  child->parent_ = this;
  children_.push_back(std::move(child));
  return *children_.back();
}

std::vector<const Command*> Command::AvailableCommands() const {
  std::vector<const Command*> available;
  for (const auto& child : children_) {
    if (child->IsAvailable()) available.push_back(child.get());
  }
  // The stable sort keeps the order of addition among equal names.
  std::stable_sort(available.begin(), available.end(),
                   [](const Command* a, const Command* b) { return a->Name() < b->Name(); });
  return available;
}

Command* Command::FindChild(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->Name() == name) return child.get();
  }
  return nullptr;
}

Command& Command::Root() { return parent_ == nullptr ? *this : parent_->Root(); }
const Command& Command::Root() const { return parent_ == nullptr ? *this : parent_->Root(); }

bool Command::IsAvailable() const {
  if (Hidden) return false;
  // A command without Run counts only if some descendant is available, so empty groups are left
  // out of listings.
  if (Runnable()) return true;
  return std::any_of(children_.begin(), children_.end(), [](const auto& child) { return child->IsAvailable(); });
}

base::Writer& Command::Out() const {
  // The writer is inherited from the nearest ancestor that set one; otherwise it is the process's
  // stream.
  if (out_ != nullptr) return *out_;
  return parent_ != nullptr ? parent_->Out() : base::Stdout();
}

base::Writer& Command::Err() const {
  if (err_ != nullptr) return *err_;
  return parent_ != nullptr ? parent_->Err() : base::Stderr();
}

void Command::EnsureHelpFlag() {
  // A help flag that the command already defines is kept as it is.
  if (flags_.Lookup("help") == nullptr) flags_.Bool(&helpRequested_, "help", 'h', false, "help for " + Name());
}

namespace {

void EnsureHelpFlags(Command& command) {
  command.EnsureHelpFlag();
  for (const auto& child : command.Commands()) EnsureHelpFlags(*child);
}

// The words of `args` that are no flag and no flag's value, each with its index.
// A flag that `flags` does not know is taken to carry a value.
std::vector<size_t> WordIndexes(const FlagSet& flags, const Args& args) {
  std::vector<size_t> words;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // "--" ends the scan, so the words after it are never taken as sub-command names.
    if (arg == "--") break;
    if (arg.empty()) continue;
    if (arg[0] != '-') {
      words.push_back(i);
      continue;
    }
    // "--name=value" carries its value inline, so the next argument is not skipped.
    if (arg.find('=') != std::string::npos) continue;
    const Flag* flag = nullptr;
    if (arg.size() > 2 && arg[1] == '-') {
      flag = flags.Lookup(std::string_view(arg).substr(2));
    } else if (arg.size() == 2) {
      flag = flags.LookupShorthand(arg[1]);
    } else {
      continue;  // a letter group carries its own value, if any
    }
    // If "-o" takes a value, "build -o out deploy" yields indexes 0 and 3. An unknown "--foo" also
    // swallows the argument after it.
    if (flag == nullptr || flag->TakesValue()) ++i;
  }
  return words;
}

}  // namespace

base::Result<FoundCommand> Find(Command& root, const Args& args) {
  FoundCommand found{&root, args};
  while (true) {
    std::vector<size_t> words = WordIndexes(found.Command->Flags(), found.Args);
    if (words.empty()) break;
    // Only the first word is tried at each level. It is removed so that the child's arguments hold
    // only the rest.
    Command* child = found.Command->FindChild(found.Args[words.front()]);
    if (child == nullptr) break;
    found.Args.erase(found.Args.begin() + static_cast<std::ptrdiff_t>(words.front()));
    found.Command = child;
  }
  // The default argument rule of the root: every word must name a sub-command.
  Command& command = *found.Command;
  // This applies only when the search stayed at a root that has sub-commands and no argument rule.
  if (!command.Args && command.Parent() == nullptr && !command.Commands().empty()) {
    std::vector<size_t> words = WordIndexes(command.Flags(), found.Args);
    if (!words.empty()) {
      const std::string& typed = found.Args[words.front()];
      std::string block;
      std::vector<std::string> suggestions = SuggestionsFor(command, typed);
      if (!suggestions.empty()) {
        block = "\n\nDid you mean this?\n";
        for (const std::string& suggestion : suggestions) block += msg::Sprintf("\t%v\n", suggestion);
      }
      return msg::Errorf("unknown command %q for %q%s", typed, command.CommandPath(), block);
    }
  }
  return found;
}

void Command::RunAfterHook(Context& context, const cli::Args& args) {
  for (Command* command = this; command != nullptr; command = command->parent_) {
    if (command->AfterRun) {
      // Only the nearest hook runs, and it is given the command that ran, not the command that
      // owns the hook.
      command->AfterRun(context, *this, args);
      return;
    }
  }
}

base::Result<int> Command::ExecuteHere(Context& context, const cli::Args& arguments) {
  EnsureHelpFlag();
  if (base::Status parsed = flags_.Parse(arguments); !parsed) return parsed.error();
  // A help request is answered before the argument rule and the required flags are checked.
  if (helpRequested_) return ExitStatusOf(Out().Write(HelpText()));

  // A command without a run operation only shows its help, but a word that names
  // none of its sub-commands is still refused by its argument rule.
  const cli::Args& positional = flags_.Positional();
  if (Args && (Runnable() || !positional.empty())) {
    if (base::Status checked = Args(*this, positional); !checked) return checked.error();
  }
  if (!Runnable()) return ExitStatusOf(Out().Write(HelpText()));
  std::vector<std::string> missing = flags_.MissingRequired();
  if (!missing.empty()) {
    std::string names;
    // Two missing names give: required flag(s) "a", "b" not set.
    for (const std::string& name : missing) names += (names.empty() ? "" : "\", \"") + name;
    return msg::Errorf("required flag(s) \"%s\" not set", names);
  }
  base::Result<int> ran = Run(context, *this, positional);
  if (!ran) return ran;
  // The hook runs only after Run has succeeded.
  RunAfterHook(context, positional);
  return ran;
}

namespace {

std::unique_ptr<Command> NewHelpCommand(const Command& root) {
  auto help = std::make_unique<Command>();
  help->Use = "help [command]";
  help->ShortHelp = "Help about any command";
  help->LongHelp = msg::Sprintf(
      "Help provides help for any command in the application.\nSimply type %s help [path to command] for full details.",
      root.Name());
  help->Run = [](Context&, Command& self, const Args& args) -> base::Result<int> {
    // The words are resolved from the root as a normal run would resolve them, so "help build"
    // shows the help of build.
    base::Result<FoundCommand> found = Find(self.Root(), args);
    if (!found) return found.error();
    found->Command->EnsureHelpFlag();
    return ExitStatusOf(self.Out().Write(found->Command->HelpText()));
  };
  return help;
}

}  // namespace

void AddBuiltinCommands(Command& root) {
  // A root without sub-commands gets neither built-in command.
  if (root.Commands().empty()) return;
  if (root.FindChild("help") == nullptr) {
    Command& help = root.AddCommand(NewHelpCommand(root));
    // An existing "help" or "completion" child is left in place, and only a help command added
    // here is marked.
    help.isHelpCommand_ = true;
  }
  if (root.FindChild("completion") == nullptr) root.AddCommand(NewCompletionCommand(root));
}

base::Result<int> Execute(Command& root, Context& context, const Args& args) {
  AddBuiltinCommands(root);
  EnsureHelpFlags(root);
  base::Result<FoundCommand> found = Find(root, args);
  if (!found) {
    base::Writer& err = root.Err();
    (void)err.Write(msg::Sprintf("Error: %s\n", msg::ErrorLineText(found.error())));
    (void)err.Write(msg::Sprintf("Run '%v --help' for usage.\n", root.CommandPath()));
    // When no command can be found, the error and a hint to run --help are printed, and the error
    // is still returned.
    return found.error();
  }
  Command& command = *found->Command;
  // Whatever a run throws ends it like an error it returned, never the process.
  base::Result<int> status = [&]() -> base::Result<int> {
    try {
      return command.ExecuteHere(context, found->Args);
    } catch (...) {
      // CaughtError reads the exception currently being handled.
      return CaughtError();
    }
  }();
  if (!status) {
    base::Writer& err = command.Err();
    (void)err.Write(msg::Sprintf("Error: %s\n", msg::ErrorLineText(status.error())));
    // The usage text follows the error unless the command silences it.
    if (!command.SilenceUsage) (void)err.Write(command.UsageText());
  }
  return status;
}

base::Error CaughtError() {
  try {
    // This must be called inside a catch handler, where throw; rethrows the exception being
    // handled.
    throw;
  } catch (const std::exception& failure) {
    return msg::Errorf("internal error: %s", failure.what());
  } catch (...) {
    return msg::Errorf("internal error: unknown exception");
  }
}

}  // namespace cli
