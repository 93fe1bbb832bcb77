// The layout of help and usage text.

#include <algorithm>

#include "cli/command.h"
#include "msg/format.h"

namespace cli {

namespace {

// Strips spaces, tabs and line breaks from the end only, so leading whitespace stays as written.
// An all-whitespace text becomes empty, which HelpText then treats as no description.
std::string TrimTrailingSpace(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r')) {
    text.pop_back();
  }
  return text;
}

// Never truncates: a text already at or past width comes back unchanged, so an overlong lead or
// name just pushes its description further right.
std::string PadRight(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// "  -d, --directory string" / "      --warnings-as-errors".
std::string FlagLead(const Flag& flag) {
  // Without a shorthand the lead starts with six spaces, the width of "  -d, ", so long names line
  // up in one column either way.
  std::string lead = flag.Shorthand != 0 ? msg::Sprintf("  -%s, ", std::string(1, flag.Shorthand)) : "      ";
  lead += "--" + flag.Name;
  if (flag.TakesValue()) lead += " string";
  return lead;
}

// A value flag shows its default, quoted, only when it is non-empty. A flag without a value shows
// "(default true)" only when its default text is exactly "true".
std::string FlagDescription(const Flag& flag) {
  std::string text = flag.Usage;
  if (flag.TakesValue()) {
    if (!flag.DefaultText.empty()) text += msg::Sprintf(" (default %q)", flag.DefaultText);
  } else if (flag.DefaultText == "true") {
    text += " (default true)";
  }
  return text;
}

// Flags in registration order, -h/--help last.
std::string FlagTable(const FlagSet& flags) {
  // Help is dropped from registration order here and appended once at the end, if Lookup finds it.
  std::vector<const Flag*> ordered;
  for (const Flag& flag : flags.All()) {
    if (flag.Name != "help") ordered.push_back(&flag);
  }
  if (const Flag* help = flags.Lookup("help")) ordered.push_back(help);
  size_t width = 0;
  // The width is that of the longest lead. For example, leads of 24 and 28 characters are both
  // padded to 31, so every description starts three spaces past the longest lead.
  for (const Flag* flag : ordered) width = std::max(width, FlagLead(*flag).size());
  std::string table;
  for (const Flag* flag : ordered) table += PadRight(FlagLead(*flag), width + 3) + FlagDescription(*flag) + "\n";
  return table;
}

}  // namespace

std::string Command::UseLine() const {
  std::string line = parent_ != nullptr ? parent_->CommandPath() + " " + Use : Use;
  // "[flags]" is appended only when the command has flags and its line does not already contain
  // the text, so it never appears twice.
  if (!flags_.Empty() && line.find("[flags]") == std::string::npos) line += " [flags]";
  return line;
}

std::string Command::UsageText() {
  // Called before flags_ is read, so the flag table below sees whatever it adds.
  EnsureHelpFlag();
  std::vector<const Command*> commands = AvailableCommands();
  std::string text = "Usage:\n";
  // A command that is not runnable but has children prints only the "[command]" line under Usage.
  if (Runnable()) text += "  " + UseLine() + "\n";
  if (!commands.empty()) text += "  " + CommandPath() + " [command]\n";
  if (!Example.empty()) text += "\nExamples:\n" + Example + "\n";
  if (!commands.empty()) {
    text += "\nAvailable Commands:\n";
    size_t width = 0;
    for (const Command* command : commands) width = std::max(width, command->Name().size());
    for (const Command* command : commands)
      text += "  " + PadRight(command->Name(), width + 3) + command->ShortHelp + "\n";
  }
  text += "\nFlags:\n" + FlagTable(flags_);
  if (!commands.empty())
    text += msg::Sprintf("\nUse \"%s [command] --help\" for more information about a command.\n", CommandPath());
  return text;
}

std::string Command::HelpText() {
  // A non-empty LongHelp wins over ShortHelp.
  std::string description = TrimTrailingSpace(LongHelp.empty() ? ShortHelp : LongHelp);
  std::string text;
  if (!description.empty()) text = description + "\n\n";
  return text + UsageText();
}

}  // namespace cli
