/*
 * Generates bash, zsh and fish completion scripts from a command tree, and builds the `completion`
 * command that prints them. Each generator walks the reachable commands, parents before children.
 * It turns their sub-command names, flags and flag value hints into shell case arms or `complete`
 * lines, then splices these into a fixed script template by replacing @-placeholders. At
 * completion time the scripts find the current command by walking the typed words and extending a
 * path such as "root sub", so every case key must be spelled exactly as CommandPath spells it. The
 * `completion` sub-commands call the generators on the live root when they run.
 */
#include "cli/completion.h"

#include <cctype>
#include <optional>

#include "msg/format.h"

namespace cli {

namespace {

// Every command a user can reach, the root first, each before its sub-commands.
void CollectCommands(const Command& command, std::vector<const Command*>& out) {
  // Parents come before their children. A child that AvailableCommands leaves out gets no case arm
  // and no completion lines, and neither do any of its descendants.
  out.push_back(&command);
  for (const Command* child : command.AvailableCommands()) CollectCommands(*child, out);
}

// The list always starts with the root itself, so even a root without sub-commands gets its own
// flag arm and completion lines.
std::vector<const Command*> Completable(const Command& root) {
  std::vector<const Command*> commands;
  CollectCommands(root, commands);
  return commands;
}

// The flags of a command as completion offers them, -h/--help included.
std::vector<const Flag*> FlagsOf(const Command& command) {
  // Every registered flag, switches included, in registration order. Callers decide which flags
  // also need a value arm.
  std::vector<const Flag*> flags;
  for (const Flag& flag : command.Flags().All()) flags.push_back(&flag);
  return flags;
}

// Words joined by single blanks.
std::string Joined(const std::vector<std::string>& words) {
  // Empty input gives an empty string, which the scripts receive as an empty word list, e.g. `echo
  // ''`.
  std::string joined;
  for (const std::string& word : words) {
    if (!joined.empty()) joined += ' ';
    joined += word;
  }
  return joined;
}

std::string LongForm(const Flag& flag) { return "--" + flag.Name; }
// Builds a two-character word, e.g. Shorthand 'd' gives "-d". Callers use it only when Shorthand
// is not 0.
std::string ShortForm(const Flag& flag) { return std::string{'-', flag.Shorthand}; }

// What completes a flag's value: nothing for a switch, "@dirs" for a folder, else
// the word list (possibly empty: any text).
std::optional<std::string> ValueWords(const Flag& flag) {
  // A switch yields nullopt, so no value arm is written and the scripts never swallow the word
  // after it. "@dirs" is a sentinel that the scripts test for. An empty string still marks a flag
  // that takes a value but offers no candidate words.
  if (!flag.TakesValue()) return std::nullopt;
  if (flag.CompletesDirectories) return std::string("@dirs");
  return Joined(flag.CompletionValues);
}

// A text in single quotes for bash and zsh.
std::string ShellQuote(std::string_view text) {
  // Nothing can be escaped inside POSIX single quotes, so each quote closes the string, adds an
  // escaped quote and reopens it: a'b becomes 'a'\''b'.
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted.push_back(c);
  }
  return quoted + "'";
}

// A text in single quotes for fish, where \ and ' are escaped inside.
std::string FishQuote(std::string_view text) {
  // Example: a\b'c becomes 'a\\b\'c'.
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'' || c == '\\') quoted.push_back('\\');
    quoted.push_back(c);
  }
  return quoted + "'";
}

std::string FunctionPrefix(const Command& root) {
  std::string prefix = "__";
  // Bytes that are not letters or digits become '_' so the result is a valid shell function name:
  // a root named a-b.c yields __a_b_c.
  for (char c : root.Name()) prefix.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
  return prefix;
}

// One "case" arm per command that has sub-commands: the path, then the words.
std::string CommandWordCases(const Command& root, const std::string& indent) {
  std::string cases;
  for (const Command* command : Completable(root)) {
    std::vector<const Command*> children = command->AvailableCommands();
    // Leaf commands get no arm here, so the script's case falls through and nothing is offered as
    // a next word.
    if (children.empty()) continue;
    std::vector<std::string> words;
    words.reserve(children.size());
    for (const Command* child : children) words.push_back(child->Name());
    // Example arm: 'root') echo 'lint view' ;;. The key is the full blank-separated path, which
    // matches the path variable the script builds word by word.
    cases += indent + ShellQuote(command->CommandPath()) + ") echo " + ShellQuote(Joined(words)) + " ;;\n";
  }
  return cases;
}

// The case arms "path|flag") for every flag that takes a value, printing its words.
std::string FlagValueCases(const Command& root, const std::string& indent) {
  std::string cases;
  for (const Command* command : Completable(root)) {
    for (const Flag* flag : FlagsOf(*command)) {
      std::optional<std::string> words = ValueWords(*flag);
      if (!words) continue;
      // The script matches on "$1|$2", i.e. the command path and the flag word as typed. With a
      // shorthand, both spellings share one arm through an unquoted `|` alternative, e.g. 'root
      // view|--format'|'root view|-f') echo 'json text' ;;.
      std::string pattern = ShellQuote(command->CommandPath() + "|" + LongForm(*flag));
      if (flag->Shorthand != 0) {
        pattern += '|';
        pattern += ShellQuote(command->CommandPath() + "|" + ShortForm(*flag));
      }
      // A value flag without candidate words still gets an arm that echoes ''. The script
      // therefore knows the flag consumes the next word, yet offers nothing for it.
      cases += indent + pattern + ") echo " + ShellQuote(*words) + " ;;\n";
    }
  }
  return cases;
}

std::string Replace(std::string text, std::string_view from, std::string_view to) {
  // The search resumes after the inserted text, so a replacement that itself contains `from` is
  // not scanned again and the loop ends.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace

std::string BashCompletion(const Command& root) {
  std::string flagCases;
  // Unlike the sub-command arms, every completable command gets a flag arm here, even one with no
  // flags, which echoes ''.
  for (const Command* command : Completable(root)) {
    std::vector<std::string> words;
    for (const Flag* flag : FlagsOf(*command)) {
      words.push_back(LongForm(*flag));
      if (flag->Shorthand != 0) words.push_back(ShortForm(*flag));
    }
    flagCases += "        " + ShellQuote(command->CommandPath()) + ") echo " + ShellQuote(Joined(words)) + " ;;\n";
  }
  // By default bash splits --flag=value into three completion words at '=', which is why the
  // script treats a lone "=" specially both in its walk and at the cursor.
  std::string script = R"SH(# bash completion for @NAME@
# Load it into the current shell with:  source <(@NAME@ completion bash)

@FN@_commands() {
    case "$1" in
@COMMANDS@    esac
}

@FN@_flags() {
    case "$1" in
@FLAGS@    esac
}

# Prints what completes the value of flag $2 of command $1 ("@dirs": a folder);
# fails when the flag takes no value.
@FN@_flag_value() {
    case "$1|$2" in
@VALUES@        *) return 1 ;;
    esac
}

@FN@_complete() {
    local cur="${COMP_WORDS[COMP_CWORD]}" prev="${COMP_WORDS[COMP_CWORD-1]}"
    local path="@NAME@" word value_next="" flags_done="" i
    # Walk the words before the cursor: sub-command names extend the path, and a
    # flag that takes a value swallows the next word ("=" is a word of its own).
    for ((i = 1; i < COMP_CWORD; i++)); do
        word="${COMP_WORDS[i]}"
        if [[ $word == "=" ]]; then
            value_next=1
        elif [[ -n $value_next ]]; then
            value_next=""
        elif [[ $word == "--" ]]; then
            flags_done=1
        elif [[ -z $flags_done && $word == -* ]]; then
            if [[ $word != *=* ]] && @FN@_flag_value "$path" "$word" >/dev/null; then value_next=1; fi
        elif [[ " $(@FN@_commands "$path") " == *" $word "* ]]; then
            path="$path $word"
        fi
    done

    local flag=""
    if [[ $cur == "=" ]]; then
        flag="$prev"
        cur=""
    elif [[ $prev == "=" && $COMP_CWORD -ge 2 ]]; then
        flag="${COMP_WORDS[COMP_CWORD-2]}"
    elif [[ -n $value_next ]]; then
        flag="$prev"
    fi
    if [[ -n $flag ]]; then
        local values
        values="$(@FN@_flag_value "$path" "$flag")" || values=""
        if [[ $values == "@dirs" ]]; then
            compopt -o filenames 2>/dev/null
            COMPREPLY=($(compgen -d -- "$cur"))
        else
            COMPREPLY=($(compgen -W "$values" -- "$cur"))
        fi
        return 0
    fi
    if [[ -z $flags_done && $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$(@FN@_flags "$path")" -- "$cur"))
    else
        COMPREPLY=($(compgen -W "$(@FN@_commands "$path")" -- "$cur"))
    fi
    return 0
}

complete -F @FN@_complete @NAME@
)SH";
  // The case arms are inserted first and @FN@ and @NAME@ are replaced last, so those two
  // placeholders are also replaced wherever they appear inside inserted help or flag texts.
  script = Replace(script, "@COMMANDS@", CommandWordCases(root, "        "));
  script = Replace(script, "@FLAGS@", flagCases);
  script = Replace(script, "@VALUES@", FlagValueCases(root, "        "));
  script = Replace(script, "@FN@", FunctionPrefix(root));
  return Replace(script, "@NAME@", root.Name());
}

// The zsh arms fill the `reply` array with "word:description" entries for _describe. The script
// strips each entry from its first ':' to get the bare names it compares typed words against.
std::string ZshCompletion(const Command& root) {
  std::string commandCases;
  std::string flagCases;
  for (const Command* command : Completable(root)) {
    std::string path = ShellQuote(command->CommandPath());
    std::vector<const Command*> children = command->AvailableCommands();
    if (!children.empty()) {
      std::string entries;
      for (const Command* child : children) {
        entries += "\n            " + ShellQuote(child->Name() + ":" + child->ShortHelp);
      }
      commandCases.append("        ").append(path).append(") reply=(").append(entries).append("\n        ) ;;\n");
    }
    std::string entries;
    for (const Flag* flag : FlagsOf(*command)) {
      entries += "\n            " + ShellQuote(LongForm(*flag) + ":" + flag->Usage);
      if (flag->Shorthand != 0) entries += "\n            " + ShellQuote(ShortForm(*flag) + ":" + flag->Usage);
    }
    // As in bash, a flag arm is written for every command, possibly with an empty reply.
    flagCases.append("        ").append(path).append(") reply=(").append(entries).append("\n        ) ;;\n");
  }
  // Zsh arrays start at 1 and words[1] is the program name, hence the walk from index 2. compset
  // -P '*=' moves a typed "--flag=" prefix out of the word, so that only the value is completed.
  std::string script = R"SH(#compdef @NAME@
# zsh completion for @NAME@
# Load it into the current shell with:  source <(@NAME@ completion zsh)
# or save it as _@NAME@ in a folder on $fpath.

@FN@_commands() {
    case "$1" in
@COMMANDS@        *) reply=() ;;
    esac
}

@FN@_flags() {
    case "$1" in
@FLAGS@        *) reply=() ;;
    esac
}

# Prints what completes the value of flag $2 of command $1 ("@dirs": a folder);
# fails when the flag takes no value.
@FN@_flag_value() {
    case "$1|$2" in
@VALUES@        *) return 1 ;;
    esac
}

_@NAME_ID@() {
    local cmd_path="@NAME@" word value_next="" flags_done="" i
    local -a reply names
    # Walk the words before the cursor: sub-command names extend the path, and a
    # flag that takes a value swallows the next word.
    for ((i = 2; i < CURRENT; i++)); do
        word="${words[i]}"
        if [[ -n $value_next ]]; then
            value_next=""
        elif [[ $word == "--" ]]; then
            flags_done=1
        elif [[ -z $flags_done && $word == -* ]]; then
            if [[ $word != *=* ]] && @FN@_flag_value "$cmd_path" "$word" >/dev/null; then value_next=1; fi
        else
            @FN@_commands "$cmd_path"
            names=(${reply%%:*})
            if (( ${names[(Ie)$word]} )); then cmd_path="$cmd_path $word"; fi
        fi
    done

    local cur="${words[CURRENT]}" flag="" values
    if [[ -z $flags_done && $cur == -*=* ]]; then
        flag="${cur%%=*}"
        compset -P '*='
    elif [[ -n $value_next ]]; then
        flag="${words[CURRENT-1]}"
    fi
    if [[ -n $flag ]]; then
        values="$(@FN@_flag_value "$cmd_path" "$flag")" || return 1
        if [[ $values == "@dirs" ]]; then
            _files -/
        else
            compadd -- ${=values}
        fi
        return
    fi
    if [[ -z $flags_done && $cur == -* ]]; then
        @FN@_flags "$cmd_path"
        _describe -t flags 'flag' reply
    else
        @FN@_commands "$cmd_path"
        _describe -t commands 'command' reply
    fi
}

if [[ "${funcstack[1]}" == "_@NAME_ID@" ]]; then
    _@NAME_ID@ "$@"
else
    compdef _@NAME_ID@ @NAME@
fi
)SH";
  // The sanitized root name without the leading "__": a root named a-b gives a_b, so the entry
  // function is _a_b.
  std::string nameId = FunctionPrefix(root).substr(2);
  script = Replace(script, "@COMMANDS@", commandCases);
  script = Replace(script, "@FLAGS@", flagCases);
  script = Replace(script, "@VALUES@", FlagValueCases(root, "        "));
  script = Replace(script, "@FN@", FunctionPrefix(root));
  // "@NAME@" cannot match inside "@NAME_ID@" because the character after NAME differs, so the
  // order of these two replacements does not matter.
  script = Replace(script, "@NAME_ID@", nameId);
  return Replace(script, "@NAME@", root.Name());
}

// Fish completes mainly through `complete` lines, each guarded by a condition that compares the
// current path (computed by the script's _path function) with one command's path. Case arms are
// needed only for that path walk.
std::string FishCompletion(const Command& root) {
  std::string fn = FunctionPrefix(root);
  std::string commandCases;
  std::string valueCases;
  std::string completions;
  for (const Command* command : Completable(root)) {
    std::string path = command->CommandPath();
    // The text is quoted twice: the path inside the test command, then the whole test as the
    // single argument of -n. For path "a b" this gives 'test (__a_path) = \'a b\''.
    std::string condition = FishQuote("test (" + fn + "_path) = " + FishQuote(path));
    std::vector<const Command*> children = command->AvailableCommands();
    if (!children.empty()) {
      std::string words;
      for (const Command* child : children) {
        words += ' ';
        words += child->Name();
        completions += "complete -c " + root.Name() + " -n " + condition + " -a " + child->Name() + " -d " +
                       FishQuote(child->ShortHelp) + "\n";
      }
      // Prints one child name per line, which `contains` checks during the path walk. The names
      // are written unquoted.
      commandCases += "        case " + FishQuote(path) + "\n            printf '%s\\n'" + words + "\n";
    }
    for (const Flag* flag : FlagsOf(*command)) {
      std::string line = "complete -c " + root.Name() + " -n " + condition + " -l " + flag->Name;
      if (flag->Shorthand != 0) line += " -s " + std::string(1, flag->Shorthand);
      line += " -d " + FishQuote(flag->Usage);
      std::optional<std::string> words = ValueWords(*flag);
      if (words) {
        std::string patterns = FishQuote(path + "|" + LongForm(*flag));
        if (flag->Shorthand != 0) patterns += " " + FishQuote(path + "|" + ShortForm(*flag));
        // A value arm only returns 0. The path walk just needs to know that the flag consumes the
        // next word, and the function returns 1 for every other flag.
        valueCases += "        case " + patterns + "\n            return 0\n";
        // -r requires an argument and offers folders. A bare -x requires an argument but offers no
        // files, leaving the value free. With -a, the joined words become the candidates.
        if (*words == "@dirs")
          line += " -r -a '(__fish_complete_directories)'";
        else if (words->empty())
          line += " -x";
        else
          line += " -x -a " + FishQuote(*words);
      }
      completions += line + "\n";
    }
  }
  // `complete -c NAME -f` turns off file completion for the whole command, so only the listed
  // commands, flags and values are offered.
  std::string script = R"SH(# fish completion for @NAME@
# Load it into the current shell with:  @NAME@ completion fish | source

function @FN@_commands
    switch $argv[1]
@COMMANDS@    end
end

# Succeeds when flag $argv[2] of command $argv[1] takes a value.
function @FN@_takes_value
    switch "$argv[1]|$argv[2]"
@VALUES@    end
    return 1
end

# The command path named by the words typed so far ("@NAME@ completion").
function @FN@_path
    set -l tokens (commandline -opc)
    set -l cmd_path @NAME@
    set -l skip 0
    for token in $tokens[2..-1]
        if test $skip = 1
            set skip 0
            continue
        end
        switch $token
            case '--'
                break
            case '-*'
                if not string match -q -- '*=*' $token; and @FN@_takes_value "$cmd_path" $token
                    set skip 1
                end
            case '*'
                if contains -- $token (@FN@_commands "$cmd_path")
                    set cmd_path "$cmd_path $token"
                end
        end
    end
    echo $cmd_path
end

complete -c @NAME@ -f
@COMPLETIONS@)SH";
  script = Replace(script, "@COMMANDS@", commandCases);
  script = Replace(script, "@VALUES@", valueCases);
  script = Replace(script, "@COMPLETIONS@", completions);
  script = Replace(script, "@FN@", fn);
  return Replace(script, "@NAME@", root.Name());
}

namespace {

std::unique_ptr<Command> NewShellCommand(const std::string& shell, const std::string& loading,
                                         std::string (*generate)(const Command&)) {
  auto command = std::make_unique<Command>();
  command->Use = shell;
  command->ShortHelp = "Generate the autocompletion script for " + shell;
  command->LongHelp = "Generate the autocompletion script for the " + shell + " shell.\n\n" + loading;
  command->Args = NoArgs;
  // Generates from self.Root(), the root at run time. The script therefore covers the tree as it
  // is then, including commands added after this one was built. The write status becomes exit
  // status 0 or the failure.
  command->Run = [generate](Context&, Command& self, const Args&) -> base::Result<int> {
    return ExitStatusOf(self.Out().Write(generate(self.Root())));
  };
  return command;
}

}  // namespace

std::unique_ptr<Command> NewCompletionCommand(const Command& root) {
  // The name is read once here, only for the help texts; each script reads the root's name again
  // when it is generated.
  const std::string name = root.Name();
  auto completion = std::make_unique<Command>();
  completion->Use = "completion";
  completion->ShortHelp = "Generate the autocompletion script for the specified shell";
  completion->LongHelp = msg::Sprintf(
      "Generate the autocompletion script for %s for the specified shell.\n"
      "See each sub-command's help for details on how to use the generated script.",
      name);
  // With NoArgs, any extra word is an "unknown command" error. `completion` has no Run of its own,
  // so only its shell sub-commands do work.
  completion->Args = NoArgs;
  completion->AddCommand(NewShellCommand(
      "bash",
      msg::Sprintf("To load completions in your current shell session:\n\n  source <(%s completion bash)\n\n"
                   "To load completions for every new session, save the output in a file that your\n"
                   "~/.bashrc sources, or in ~/.local/share/bash-completion/completions/%s.",
                   name, name),
      BashCompletion));
  completion->AddCommand(NewShellCommand(
      "fish",
      msg::Sprintf("To load completions in your current shell session:\n\n  %s completion fish | source\n\n"
                   "To load completions for every new session, save the output as\n"
                   "~/.config/fish/completions/%s.fish.",
                   name, name),
      FishCompletion));
  completion->AddCommand(NewShellCommand(
      "zsh",
      msg::Sprintf("To load completions in your current shell session:\n\n  source <(%s completion zsh)\n\n"
                   "To load completions for every new session, save the output as _%s in a folder\n"
                   "on your $fpath. Completion must be enabled in zsh (autoload -U compinit; compinit).",
                   name, name),
      ZshCompletion));
  return completion;
}

}  // namespace cli
